// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/TextCount.h"

#include <QTextBoundaryFinder>

namespace {

// Counts words and characters by walking the segments between Unicode boundaries. CountWords adds
// one for each segment that HoldsWord accepts, unless a hyphen ties it to the word before;
// CountCharacters adds one for each grapheme that does not start with a line break.
bool IsLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

bool IsHyphen(QStringView segment) { return segment == u"-" || segment == u"\u2010"; }

bool HoldsWord(QStringView segment)
{
    for (const QChar c : segment) {
        // Characters beyond 16 bits, such as many emoji, arrive here as surrogate halves, so a
        // surrogate alone is enough.
        if (c.isLetterOrNumber() || c.category() == QChar::Symbol_Other || c.isSurrogate())
            return true;
    }
    return false;
}

qsizetype CountWords(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    qsizetype words = 0;
    bool afterWord = false;
    bool joining = false; // a hyphen right after a word: the next word continues it
    for (qsizetype start = 0, end = finder.toNextBoundary(); end != -1; start = end, end = finder.toNextBoundary()) {
        const QStringView segment = QStringView(text).mid(start, end - start);
        if (HoldsWord(segment)) {
            words += joining ? 0 : 1;
            afterWord = true;
            joining = false;
        } else {
            // Just one hyphen directly after a word joins: "a-b" is one word, while "a--b" and "a
            // - b" are two.
            joining = afterWord && IsHyphen(segment);
            afterWord = false;
        }
    }
    return words;
}

qsizetype CountCharacters(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype characters = 0;
    for (qsizetype start = 0, end = finder.toNextBoundary(); end != -1; start = end, end = finder.toNextBoundary())
        characters += IsLineBreak(text.at(start)) ? 0 : 1;
    return characters;
}

} // namespace

TextCount TextCount::Of(const QString& text) { return {CountWords(text), CountCharacters(text)}; }
