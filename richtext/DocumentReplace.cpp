// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/DocumentReplace.h"

#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "text/Replacement.h"

namespace {

// A break inside a paragraph. Replacement text uses it instead of a paragraph break, so the
// paragraph count stays the same while ReplaceIn walks the document.
constexpr char16_t kLineSeparator = 0x2028;

// The paragraph's positions that hold pictures.
std::vector<qsizetype> PicturePositions(const Paragraph& paragraph)
{
    std::vector<qsizetype> positions;
    qsizetype position = 0;
    for (const TextRun& run : paragraph.runs) {
        if (run.picture)
            positions.push_back(position);
        // Positions count the picture's own text as well. ReplaceInParagraph steps over a picture
        // by one, so a picture's run has to hold exactly one character for the two to agree.
        position += run.text.size();
    }
    return positions;
}

bool SwallowsPicture(const TextSpan& span, const std::vector<qsizetype>& pictures)
{
    // Spans are half open: with a picture at 2, the match from 1 to 3 swallows it, while the one
    // from 0 to 2 ends just before it.
    return std::any_of(pictures.begin(), pictures.end(),
                       [&](qsizetype at) { return at >= span.begin && at < span.end; });
}

} // namespace

// "\r\n" becomes one line break.
QString DocumentReplace::WithLineBreaks(const QString& text)
{
    QString lines;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!RichTextDocument::IsParagraphBreak(c)) {
            lines += QChar(c);
            continue;
        }
        lines += QChar(kLineSeparator);
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
    }
    return lines;
}

DocumentReplace::DocumentReplace(TextPattern pattern, QString replacement)
    : m_pattern(std::move(pattern)), m_replacement(std::move(replacement))
{
}

int DocumentReplace::ReplaceIn(RichTextDocument& document, const MatchChoice& choice,
                               std::vector<MatchInContext>* contexts) const
{
    int replaced = 0;
    // One counter for the whole document, so that a match's number does not depend on its
    // paragraph alone.
    int ordinal = 0;
    for (std::size_t paragraph = 0; paragraph < document.Paragraphs().size(); ++paragraph)
        replaced += ReplaceInParagraph(document, paragraph, {choice, ordinal, contexts});
    return replaced;
}

std::optional<ReplacedBody> DocumentReplace::ReplaceInBody(std::string_view rtf, const MatchChoice& choice) const
{
    // A word that no paragraph holds is not in the plain text either, which
    // reads several times faster than the document: most bodies of a
    // notebook hold no match. An expression may look past a paragraph's
    // end, so only the paragraphs can tell.
    if (!m_pattern.Options().regularExpression && !m_pattern.Occurs(RtfReader::PlainText(rtf)))
        return std::nullopt;
    RichTextDocument document = RtfReader::Read(rtf);
    std::vector<MatchInContext> matches;
    const int replaced = ReplaceIn(document, choice, &matches);
    // With nothing replaced the body is not written anew, so the caller can keep the stored RTF as
    // it is.
    if (replaced == 0)
        return std::nullopt;
    // The matches include those the choice turned down; `replaced` counts only the chosen ones.
    return ReplacedBody{RtfWriter::Write(document), replaced, std::move(matches)};
}

std::vector<TextMatch> DocumentReplace::Replaceable(const Paragraph& paragraph, const QString& text) const
{
    const std::vector<qsizetype> pictures = PicturePositions(paragraph);
    std::vector<TextMatch> matches = m_pattern.FindAll(text);
    // Dropped before numbering, so a match that covers a picture gets neither an ordinal nor a
    // context.
    std::erase_if(matches, [&](const TextMatch& match) { return SwallowsPicture(match.span, pictures); });
    return matches;
}

// Walks the runs character by character: the characters of a chosen match
// give way to its replacement, in the format of the match's first character.
int DocumentReplace::ReplaceInParagraph(RichTextDocument& document, std::size_t paragraphIndex, Walk walk) const
{
    const QString text = document.ParagraphText(paragraphIndex);
    const Paragraph& paragraph = document.Paragraphs()[paragraphIndex];
    std::vector<TextMatch> matches;
    for (TextMatch& match : Replaceable(paragraph, text)) {
        if (walk.contexts)
            walk.contexts->push_back(ContextOf(text, match.span));
        // An empty choice takes every match. The ordinal below advances for refused matches too,
        // which keeps the numbers the same whatever is chosen.
        if (!walk.choice || walk.choice(walk.ordinal))
            matches.push_back(std::move(match));
        ++walk.ordinal;
    }
    if (matches.empty())
        return 0;

    std::vector<TextRun> runs;
    std::size_t next = 0;
    qsizetype position = 0;
    // With "abcd", a match from 1 to 3 and the replacement "X", "a" is copied, "X" goes in at 1
    // and skipUntil becomes 3, so "b" and "c" are passed over and "d" is copied: "aXd".
    qsizetype skipUntil = 0;
    for (const TextRun& run : paragraph.runs) {
        if (run.picture) {
            // Copied whole without looking at skipUntil, since no match left in the list covers a
            // picture.
            runs.push_back(run);
            ++position;
            continue;
        }
        for (const QChar c : run.text) {
            // Only the next match is compared, so the matches must be in ascending order and must
            // not overlap.
            if (next < matches.size() && position == matches[next].span.begin) {
                const QString replacement =
                    ExpandReplacement(m_replacement, text, matches[next], m_pattern.Options().regularExpression);
                runs.push_back({WithLineBreaks(replacement), run.format, std::nullopt});
                skipUntil = matches[next++].span.end;
            }
            if (position++ >= skipUntil)
                runs.push_back({QString(c), run.format, std::nullopt});
        }
    }
    // `paragraph` refers into the document, so its runs are exchanged only after the loop has
    // finished reading them.
    document.ReplaceRuns(paragraphIndex, runs);
    return int(matches.size());
}
