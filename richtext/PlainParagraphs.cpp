// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/PlainParagraphs.h"

#include "richtext/TableNormalizer.h"

#include <utility>

// Collects the text of all paragraphs in one buffer and remembers each paragraph only as a begin
// and end offset into it. Appending moves the end of the last stretch, and a new stretch begins
// where the buffer ends; starting with one stretch gives back() something to work on. PlainText
// has to come last, since it normalizes the stretches in place and may move the buffer out.
PlainParagraphs::PlainParagraphs() : m_paragraphs(1) {}

void PlainParagraphs::AppendRun(QStringView text, const CharacterFormat&)
{
    m_text.append(text);
    m_paragraphs.back().end = m_text.size();
}

void PlainParagraphs::AppendPicture(Picture, const CharacterFormat&)
{
    m_text.append(QChar(RichTextDocument::kObjectReplacement));
    m_paragraphs.back().end = m_text.size();
}

void PlainParagraphs::AppendParagraph() { m_paragraphs.push_back({m_text.size(), m_text.size(), CellPlace{}}); }

void PlainParagraphs::SetLastParagraphFormat(const ParagraphFormat&) {}

bool PlainParagraphs::LastParagraphEmpty() const { return m_paragraphs.back().begin == m_paragraphs.back().end; }

std::size_t PlainParagraphs::ParagraphCount() const { return m_paragraphs.size(); }

void PlainParagraphs::DropEmptyLastParagraph()
{
    if (m_paragraphs.size() > 1 && LastParagraphEmpty())
        m_paragraphs.pop_back();
}

int PlainParagraphs::AddTable()
{
    m_tables.emplace_back();
    return int(m_tables.size()) - 1;
}

// The number must be one that AddTable gave. The reference points into an element of m_tables, so
// a later AddTable can leave it dangling.
std::vector<int>& PlainParagraphs::ColumnWidths(int table) { return m_tables[std::size_t(table)].columnWidths; }

void PlainParagraphs::PlaceLastParagraph(const CellPlace& cell) { m_paragraphs.back().cell = cell; }

void PlainParagraphs::TakeOutOfTables(std::size_t first)
{
    for (std::size_t i = first; i < m_paragraphs.size(); ++i)
        m_paragraphs[i].cell = CellPlace{};
}

// Tables made canonical gain empty paragraphs, each a line of the text.
QString PlainParagraphs::PlainText()
{
    TableNormalizer<Stretch>::Normalize(m_paragraphs, m_tables);
    // A single paragraph that spans the whole buffer needs no joining, so the buffer itself
    // becomes the result without a copy.
    if (m_paragraphs.size() == 1 && m_paragraphs.front().begin == 0 && m_paragraphs.front().end == m_text.size()) {
        RichTextDocument::ShowPlainly(m_text);
        return std::move(m_text);
    }
    QString plain;
    plain.reserve(m_text.size() + qsizetype(m_paragraphs.size()));
    for (const Stretch& paragraph : m_paragraphs) {
        if (&paragraph != &m_paragraphs.front())
            plain.append(u'\n');
        plain.append(QStringView(m_text).sliced(paragraph.begin, paragraph.end - paragraph.begin));
    }
    RichTextDocument::ShowPlainly(plain);
    return plain;
}
