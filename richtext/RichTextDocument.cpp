// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/RichTextDocument.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace {

constexpr char16_t kObjectReplacement = 0xFFFC;
constexpr int kDefaultColumnWidth = 1440;
constexpr int kMinColumnWidth = 15;
constexpr int kMaxColumnWidth = 31680; // 22 inches, as word processors allow

constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kNoBreakSpace = 0x00A0;

// A line break as a line end and a no-break space as a space, as the body
// editor's plain text shows them.
void ShowPlainly(QString& text)
{
    char16_t* chars = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = chars[i];
        chars[i] = c == kLineSeparator ? u'\n' : c == kNoBreakSpace ? u' ' : c;
    }
}

} // namespace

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

namespace {

// Rebuilds the paragraphs of tables in canonical form, one table at a time.
class TableNormalizer {
public:
    TableNormalizer(std::vector<Paragraph>& out, std::vector<TableFormat>& tables) : m_out(out), m_tables(tables) {}

    // A table of the given format and width starts.
    void StartTable(TableFormat format, int columns)
    {
        if (m_out.empty() || m_out.back().cell.InTable())
            m_out.emplace_back();
        m_columns = columns;
        format.columnWidths.resize(std::size_t(columns), kDefaultColumnWidth);
        for (int& width : format.columnWidths)
            width = std::clamp(width, kMinColumnWidth, kMaxColumnWidth);
        m_tables.push_back(std::move(format));
        m_row = -1;
        m_column = -1;
    }

    void AddCellParagraph(Paragraph&& paragraph)
    {
        if (m_row < 0 || paragraph.cell.row != m_oldRow) {
            PadRow();
            m_oldRow = paragraph.cell.row;
            ++m_row;
            m_column = -1;
        }
        const int column = std::clamp(paragraph.cell.column, 0, m_columns - 1);
        while (m_column < column - 1)
            AddEmptyCell();
        m_column = std::max(m_column, column);
        paragraph.cell = CellPlace{int(m_tables.size()) - 1, m_row, m_column};
        m_out.push_back(std::move(paragraph));
    }

    void EndTable() { PadRow(); }

private:
    void AddEmptyCell()
    {
        ++m_column;
        Paragraph empty;
        empty.cell = CellPlace{int(m_tables.size()) - 1, m_row, m_column};
        m_out.push_back(std::move(empty));
    }

    void PadRow()
    {
        if (m_row < 0)
            return;
        while (m_column < m_columns - 1)
            AddEmptyCell();
    }

    std::vector<Paragraph>& m_out;
    std::vector<TableFormat>& m_tables;
    int m_columns = 1;
    int m_oldRow = 0;
    int m_row = -1;
    int m_column = -1;
};

// The paragraphs from first on that belong to first's table.
std::size_t TableEnd(const std::vector<Paragraph>& paragraphs, std::size_t first)
{
    std::size_t end = first;
    while (end < paragraphs.size() && paragraphs[end].cell.table == paragraphs[first].cell.table)
        ++end;
    return end;
}

} // namespace

void RichTextDocument::NormalizeTables()
{
    const bool anyTable =
        std::any_of(m_paragraphs.begin(), m_paragraphs.end(), [](const Paragraph& p) { return p.cell.InTable(); });
    if (!anyTable) {
        m_tables.clear();
        return;
    }
    std::vector<Paragraph> paragraphs;
    paragraphs.reserve(m_paragraphs.size() + 2);
    std::vector<TableFormat> tables;
    TableNormalizer normalizer(paragraphs, tables);
    for (std::size_t i = 0; i < m_paragraphs.size();) {
        if (!m_paragraphs[i].cell.InTable()) {
            paragraphs.push_back(std::move(m_paragraphs[i++]));
            continue;
        }
        const std::size_t end = TableEnd(m_paragraphs, i);
        const std::size_t oldTable = std::size_t(m_paragraphs[i].cell.table);
        TableFormat format = oldTable < m_tables.size() ? m_tables[oldTable] : TableFormat{};
        int columns = int(format.columnWidths.size());
        for (std::size_t j = i; j < end; ++j)
            columns = std::max(columns, m_paragraphs[j].cell.column + 1);
        normalizer.StartTable(std::move(format), std::clamp(columns, 1, kMaxTableColumns));
        for (; i < end; ++i)
            normalizer.AddCellParagraph(std::move(m_paragraphs[i]));
        normalizer.EndTable();
    }
    if (paragraphs.back().cell.InTable())
        paragraphs.emplace_back();
    m_paragraphs = std::move(paragraphs);
    m_tables = std::move(tables);
}

void RichTextDocument::NormalizeLists()
{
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
