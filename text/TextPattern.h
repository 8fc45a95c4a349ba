// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/FoldedText.h"
#include "text/SearchOptions.h"
#include "text/TextSpan.h"

#include <QRegularExpression>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

// One occurrence in the original text: the whole match and, for a regular
// expression, each group (from 1; none where a group took no part).
struct TextMatch {
    TextSpan span;
    std::vector<std::optional<TextSpan>> groups;
};

// What a search looks for: a word or a regular expression, under the
// options. Both the text and the word are folded alike (FoldedText), so a
// match is found in the folded text and reported in the original's offsets.
// Regular expressions are Perl-compatible, with Unicode classes, ^ and $ at
// every line; a match of no characters is no match.
class TextPattern {
public:
    TextPattern() = default;
    TextPattern(QString word, SearchOptions options = {});

    const QString& Word() const { return m_word; }
    const SearchOptions& Options() const { return m_options; }
    bool IsEmpty() const { return m_word.isEmpty(); }
    // Why the regular expression cannot be run, for the user; empty when it can.
    QString Problem() const;

    bool Occurs(QStringView text) const;
    // Every occurrence, in order, none overlapping another.
    std::vector<TextMatch> FindAll(QStringView text) const;
    // The same in a text already folded under Options().TextFolding().
    std::vector<TextMatch> FindAll(const FoldedText& text) const;
    bool Occurs(const FoldedText& text) const;

private:
    std::vector<TextMatch> FindWord(const FoldedText& text) const;
    std::vector<TextMatch> FindExpression(const FoldedText& text) const;

    QString m_word;
    SearchOptions m_options;
    QString m_foldedWord;
    QRegularExpression m_expression;
};
