// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/DocumentParagraphs.h"

#include <utility>

// Like most members here, this passes the call on to the one document and acts on its last
// paragraph, so the order of calls decides where text lands.
void DocumentParagraphs::AppendRun(QStringView text, const CharacterFormat& format)
{
    m_document.AppendToLastParagraph(text, format);
}

void DocumentParagraphs::AppendPicture(Picture picture, const CharacterFormat& format)
{
    m_document.AppendPicture(std::move(picture), format);
}

void DocumentParagraphs::AppendParagraph() { m_document.AppendParagraph(); }

void DocumentParagraphs::SetLastParagraphFormat(const ParagraphFormat& format)
{
    m_document.SetLastParagraphFormat(format);
}

// Needs at least one paragraph, since back() of an empty list is undefined.
bool DocumentParagraphs::LastParagraphEmpty() const { return m_document.m_paragraphs.back().runs.empty(); }

std::size_t DocumentParagraphs::ParagraphCount() const { return m_document.m_paragraphs.size(); }

void DocumentParagraphs::DropEmptyLastParagraph() { m_document.DropEmptyLastParagraph(); }

int DocumentParagraphs::AddTable() { return m_document.AddTable(TableFormat{}); }

// `table` must be a valid index into the document's tables; a negative one would become a huge
// index in the cast.
std::vector<int>& DocumentParagraphs::ColumnWidths(int table)
{
    return m_document.m_tables[std::size_t(table)].columnWidths;
}

void DocumentParagraphs::PlaceLastParagraph(const CellPlace& cell) { m_document.PlaceLastParagraph(cell); }

void DocumentParagraphs::TakeOutOfTables(std::size_t first)
{
    // With five paragraphs and `first` 3, paragraphs 3 and 4 lose their cell place; their text and
    // the table entries stay.
    for (std::size_t i = first; i < m_document.m_paragraphs.size(); ++i)
        m_document.m_paragraphs[i].cell = CellPlace{};
}
