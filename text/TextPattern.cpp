// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/TextPattern.h"

#include <QCoreApplication>

namespace {

// Searches texts for a word or a regular expression under the chosen folding. The constructor
// folds the pattern once; each search folds the text the same way, or takes a FoldedText already
// prepared, and looks for the pattern there. FindWord and FindExpression map what they find back
// through FoldedText::Original, so callers get spans of the original text, which AddMatch keeps in
// order and free of overlap.
QRegularExpression::PatternOptions ExpressionOptions(const SearchOptions& options)
{
    QRegularExpression::PatternOptions flags =
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption;
    // The text's ASCII letters are folded to lower case but the expression's are kept, so without
    // this flag an A in the expression would not match the folded a.
    if (!options.matchCase)
        flags |= QRegularExpression::CaseInsensitiveOption;
    return flags;
}

// Adds a match; one that begins inside the previous one (both ends of a
// folded ß) joins it.
void AddMatch(std::vector<TextMatch>& matches, TextMatch match)
{
    // Searching s in ß finds two matches in the folded ss, both mapping to {0, 1}; the second
    // begins before the first ends and is merged. The groups of the first are the ones kept.
    if (!matches.empty() && match.span.begin < matches.back().span.end) {
        matches.back().span.end = std::max(matches.back().span.end, match.span.end);
        return;
    }
    matches.push_back(std::move(match));
}

} // namespace

TextPattern::TextPattern(QString word, SearchOptions options) : m_word(std::move(word)), m_options(options)
{
    const Folding folding = m_options.TextFolding();
    if (!m_options.regularExpression) {
        m_foldedWord = FoldedText(m_word, folding).Text();
        return;
    }
    m_expression =
        QRegularExpression(FoldedText(m_word, folding, FoldedText::Ascii::Kept).Text(), ExpressionOptions(m_options));
    m_expression.optimize();
}

QString TextPattern::Problem() const
{
    if (!m_options.regularExpression || m_expression.isValid())
        return {};
    return QCoreApplication::translate("TextPattern", "The regular expression cannot be used: %1 (at character %2).")
        .arg(m_expression.errorString())
        .arg(m_expression.patternErrorOffset() + 1);
}

bool TextPattern::Occurs(QStringView text) const
{
    // An exact word search needs no folded copy of the text.
    if (!m_options.regularExpression && !m_options.TextFolding().Any())
        return text.contains(m_word);
    return Occurs(FoldedText(text, m_options.TextFolding()));
}

bool TextPattern::Occurs(const FoldedText& text) const
{
    if (!m_options.regularExpression)
        return text.Text().contains(m_foldedWord);
    if (!m_expression.isValid())
        return false;
    // Empty matches do not count, in step with FindExpression: x* does not occur in "abc".
    for (auto it = m_expression.globalMatch(text.Text()); it.hasNext();)
        if (it.next().capturedLength() > 0)
            return true;
    return false;
}

std::vector<TextMatch> TextPattern::FindAll(QStringView text) const
{
    return FindAll(FoldedText(text, m_options.TextFolding()));
}

// The text must have been folded with this pattern's own TextFolding, or the two will not compare
// alike.
std::vector<TextMatch> TextPattern::FindAll(const FoldedText& text) const
{
    return m_options.regularExpression ? FindExpression(text) : FindWord(text);
}

std::vector<TextMatch> TextPattern::FindWord(const FoldedText& text) const
{
    std::vector<TextMatch> matches;
    // An empty word would be found at the same position again and again, as the step below is its
    // length, and the loop would not end.
    if (m_foldedWord.isEmpty())
        return matches;
    const QString& folded = text.Text();
    for (qsizetype at = folded.indexOf(m_foldedWord); at >= 0;
         at = folded.indexOf(m_foldedWord, at + m_foldedWord.size()))
        AddMatch(matches, {text.Original({at, at + m_foldedWord.size()}), {}});
    return matches;
}

std::vector<TextMatch> TextPattern::FindExpression(const FoldedText& text) const
{
    std::vector<TextMatch> matches;
    if (!m_expression.isValid())
        return matches;
    for (auto it = m_expression.globalMatch(text.Text()); it.hasNext();) {
        const QRegularExpressionMatch found = it.next();
        if (found.capturedLength() == 0)
            continue;
        TextMatch match{text.Original({found.capturedStart(), found.capturedEnd()}), {}};
        for (int group = 1; group <= m_expression.captureCount(); ++group) {
            // A group that took no part still gets an empty entry, so that group n stays at index
            // n - 1, where GroupText looks for it.
            if (found.capturedStart(group) < 0)
                match.groups.emplace_back();
            else
                match.groups.emplace_back(text.Original({found.capturedStart(group), found.capturedEnd(group)}));
        }
        AddMatch(matches, std::move(match));
    }
    return matches;
}
