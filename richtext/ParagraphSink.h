// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "richtext/RichTextDocument.h"

#include <QStringView>
#include <cstddef>
#include <vector>

// Where the RTF reader puts what it reads, paragraph by paragraph: a whole
// document (DocumentParagraphs), or only the text and the places of table
// cells that its plain text needs (PlainParagraphs). There is always a last
// paragraph to add to.
class ParagraphSink {
public:
    virtual ~ParagraphSink() = default;

    // Text without paragraph breaks, at the end of the last paragraph.
    virtual void AppendRun(QStringView text, const CharacterFormat& format) = 0;
    virtual void AppendPicture(Picture picture, const CharacterFormat& format) = 0;
    virtual void AppendParagraph() = 0;
    virtual void SetLastParagraphFormat(const ParagraphFormat& format) = 0;
    virtual bool LastParagraphEmpty() const = 0;
    virtual std::size_t ParagraphCount() const = 0;
    // Drops the last paragraph if it is empty and not the only one.
    virtual void DropEmptyLastParagraph() = 0;

    virtual int AddTable() = 0;
    virtual std::vector<int>& ColumnWidths(int table) = 0;
    virtual void PlaceLastParagraph(const CellPlace& cell) = 0;
    // The paragraphs from `first` on belong to no table after all.
    virtual void TakeOutOfTables(std::size_t first) = 0;
};
