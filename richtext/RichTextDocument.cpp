// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/RichTextDocument.h"

#include "richtext/TableNormalizer.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace {

// Builds a document by appending to its last paragraph and keeps the runs canonical on the way:
// text in the last run's format joins that run, empty text adds nothing, and a picture gets a run
// of its own. Text that may hold paragraph breaks is split at them first. Table and list numbers
// become canonical only in Normalize, which therefore belongs after the paragraphs are placed and
// formatted. Plain text is derived from the runs on request.
constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kNoBreakSpace = 0x00A0;

} // namespace

// Swaps characters one for one in place, so the length stays the same and an offset in the shown
// text is also an offset in the joined run texts.
void RichTextDocument::ShowPlainly(QString& text)
{
    char16_t* chars = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = chars[i];
        chars[i] = c == kLineSeparator ? u'\n' : c == kNoBreakSpace ? u' ' : c;
    }
}

RichTextDocument::RichTextDocument() : m_paragraphs(1) {}

RichTextDocument RichTextDocument::FromPlainText(QStringView text)
{
    RichTextDocument document;
    document.AppendText(text, CharacterFormat{});
    return document;
}

namespace {

// Without an early exit, so that the compiler can vectorise it.
bool MayHoldParagraphBreak(QStringView text)
{
    const char16_t* chars = text.utf16();
    bool found = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = chars[i];
        // A coarse test that may say yes too often: a tab is below CR and counts, which only costs
        // the slower loop in AppendText. Masking the lowest bit matches U+FDD0 and U+FDD1 in one
        // comparison.
        found |= (c <= u'\r') | (c == 0x2029) | ((c & 0xFFFE) == 0xFDD0);
    }
    return found;
}

} // namespace

void RichTextDocument::AppendText(QStringView text, const CharacterFormat& format)
{
    if (!MayHoldParagraphBreak(text)) {
        AppendToLastParagraph(text, format);
        return;
    }
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!IsParagraphBreak(c))
            continue;
        AppendToLastParagraph(text.sliced(start, i - start), format);
        AppendParagraph();
        // For "a\r\nb" the CR at 1 ends "a", i skips to the LF at 2 and start becomes 3, so no
        // empty paragraph arises between the two.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    AppendToLastParagraph(text.sliced(start), format);
}

void RichTextDocument::AppendToLastParagraph(QStringView text, const CharacterFormat& format)
{
    if (text.isEmpty())
        return;
    std::vector<TextRun>& runs = m_paragraphs.back().runs;
    if (!runs.empty() && runs.back().format == format && !runs.back().picture)
        runs.back().text.append(text);
    else
        runs.push_back(TextRun{text.toString(), format, std::nullopt});
}

void RichTextDocument::AppendParagraph() { m_paragraphs.emplace_back(); }

void RichTextDocument::AppendPicture(Picture picture, const CharacterFormat& format)
{
    m_paragraphs.back().runs.push_back(TextRun{QString(QChar(kObjectReplacement)), format, std::move(picture)});
}

int RichTextDocument::AddTable(const TableFormat& format)
{
    m_tables.push_back(format);
    return int(m_tables.size()) - 1;
}

void RichTextDocument::Normalize()
{
    NormalizeTables();
    NormalizeLists();
}

void RichTextDocument::NormalizeTables() { TableNormalizer<Paragraph>::Normalize(m_paragraphs, m_tables); }

void RichTextDocument::NormalizeLists()
{
    // Maps old number, kind and level to the new number, so one old list splits by kind and level.
    // Decimal items of old list 5 at levels 0, 1, 0 get the numbers 1, 2, 1. The size is read
    // before the insertion, hence the + 1.
    std::map<std::tuple<int, ListKind, int>, int> numbers;
    for (Paragraph& paragraph : m_paragraphs) {
        ParagraphFormat& format = paragraph.format;
        if (format.listKind == ListKind::None) {
            format.listLevel = 0;
            format.listNumber = 0;
            continue;
        }
        format.listLevel = std::clamp(format.listLevel, 0, kMaxListLevel);
        const auto key = std::make_tuple(format.listNumber, format.listKind, format.listLevel);
        format.listNumber = numbers.try_emplace(key, int(numbers.size()) + 1).first->second;
    }
}

void RichTextDocument::DropEmptyLastParagraph()
{
    if (m_paragraphs.size() > 1 && m_paragraphs.back().runs.empty())
        m_paragraphs.pop_back();
}

QString RichTextDocument::PlainText() const
{
    qsizetype size = qsizetype(m_paragraphs.size()) - 1;
    for (const Paragraph& paragraph : m_paragraphs) {
        for (const TextRun& run : paragraph.runs)
            size += run.text.size();
    }
    QString plain;
    plain.reserve(size);
    for (const Paragraph& paragraph : m_paragraphs) {
        if (&paragraph != &m_paragraphs.front())
            plain.append(u'\n');
        for (const TextRun& run : paragraph.runs)
            plain.append(run.text);
    }
    ShowPlainly(plain);
    return plain;
}

QString RichTextDocument::ParagraphText(std::size_t paragraph) const
{
    QString plain;
    for (const TextRun& run : m_paragraphs.at(paragraph).runs)
        plain.append(run.text);
    ShowPlainly(plain);
    return plain;
}

// The new runs are built aside and moved in at the end, so the argument may even be the
// paragraph's own runs. Dropping empty runs first lets the neighbours on both sides of one join. A
// paragraph number out of range throws from at().
void RichTextDocument::ReplaceRuns(std::size_t paragraph, const std::vector<TextRun>& runs)
{
    std::vector<TextRun> canonical;
    for (const TextRun& run : runs) {
        if (run.text.isEmpty())
            continue;
        TextRun* last = canonical.empty() ? nullptr : &canonical.back();
        if (last && !last->picture && !run.picture && last->format == run.format)
            last->text.append(run.text);
        else
            canonical.push_back(run);
    }
    m_paragraphs.at(paragraph).runs = std::move(canonical);
}
