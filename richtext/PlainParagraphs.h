// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "richtext/ParagraphSink.h"

#include <QString>

// What the RTF reader reads, kept only as far as the document's plain text
// needs it: the text of each paragraph, one character for a picture, and
// which cell of which table a paragraph is in (an incomplete row gains empty
// cells, which are lines of the text). No runs, formats or picture data.
class PlainParagraphs final : public ParagraphSink {
public:
    PlainParagraphs();

    void AppendRun(QStringView text, const CharacterFormat& format) override;
    void AppendPicture(Picture picture, const CharacterFormat& format) override;
    void AppendParagraph() override;
    void SetLastParagraphFormat(const ParagraphFormat& format) override;
    bool LastParagraphEmpty() const override;
    std::size_t ParagraphCount() const override;
    void DropEmptyLastParagraph() override;
    int AddTable() override;
    std::vector<int>& ColumnWidths(int table) override;
    void PlaceLastParagraph(const CellPlace& cell) override;
    void TakeOutOfTables(std::size_t first) override;

    // RichTextDocument::PlainText() of the document read, once the reading ended.
    QString PlainText();

private:
    // A paragraph as its stretch of m_text.
    struct Stretch {
        qsizetype begin = 0;
        qsizetype end = 0;
        CellPlace cell;
    };

    QString m_text; // every paragraph's text, joined without separators
    std::vector<Stretch> m_paragraphs;
    std::vector<TableFormat> m_tables;
};
