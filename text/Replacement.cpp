// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Replacement.h"

namespace {

// Turns the matches of a TextPattern into replaced text and into previews. ReplaceAll copies the
// stretches between matches and puts in place of each match what ExpandReplacement returns; for a
// regular expression that includes group text, which GroupText cuts from the original by the spans
// stored in the match. ContextOf works on its own, from a text and one span.
QString GroupText(QStringView original, const TextMatch& match, int group)
{
    if (group < 1 || group > int(match.groups.size()) || !match.groups[group - 1])
        return {};
    const TextSpan span = *match.groups[group - 1];
    return original.mid(span.begin, span.Length()).toString();
}

constexpr qsizetype kContextWidth = 30;

bool IsLineEnd(QChar c) { return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029); }

} // namespace

QString ExpandReplacement(QStringView replacement, QStringView original, const TextMatch& match, bool regularExpression)
{
    if (!regularExpression)
        return replacement.toString();
    QString expanded;
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement[i];
        const bool escape = c == u'\\' || c == u'$';
        // A backslash or dollar at the very end has nothing after it to escape and is copied as it
        // stands.
        if (!escape || i + 1 == replacement.size()) {
            expanded += c;
            continue;
        }
        const QChar next = replacement[i + 1];
        // A single digit is read, so $12 is group 1 followed by a plain 2; $0 names no group and
        // is copied literally.
        if (next.isDigit() && next != u'0') {
            expanded += GroupText(original, match, next.digitValue());
            ++i;
        } else if (next == c) {
            expanded += c;
            ++i;
        } else {
            expanded += c;
        }
    }
    return expanded;
}

ReplacedText ReplaceAll(QStringView text, const TextPattern& pattern, QStringView replacement)
{
    ReplacedText result;
    qsizetype copied = 0;
    for (const TextMatch& match : pattern.FindAll(text)) {
        // FindAll gives matches in order and without overlap, so this length is never negative.
        result.text += text.sliced(copied, match.span.begin - copied);
        result.text += ExpandReplacement(replacement, text, match, pattern.Options().regularExpression);
        copied = match.span.end;
        ++result.replaced;
    }
    result.text += text.sliced(copied);
    return result;
}

MatchInContext ContextOf(QStringView text, TextSpan span)
{
    qsizetype from = span.begin;
    while (from > 0 && span.begin - from < kContextWidth && !IsLineEnd(text[from - 1]))
        --from;
    qsizetype to = span.end;
    while (to < text.size() && to - span.end < kContextWidth && !IsLineEnd(text[to]))
        ++to;
    return {
        text.sliced(from, span.begin - from).toString(),
        text.sliced(span.begin, span.Length()).toString(),
        text.sliced(span.end, to - span.end).toString(),
    };
}
