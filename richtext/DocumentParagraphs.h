// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "richtext/ParagraphSink.h"

// What the RTF reader reads, kept whole: runs, formats and pictures.
class DocumentParagraphs final : public ParagraphSink {
public:
    void AppendRun(QStringView text, const CharacterFormat& format) override;
    void AppendPicture(Picture picture, const CharacterFormat& format) override;
    void AppendParagraph() override;
    void SetLastParagraphFormat(const ParagraphFormat& format) override;
    bool LastParagraphEmpty() const override;
    // A count taken before paragraphs are appended is the index of the first of them, the kind of
    // index TakeOutOfTables takes.
    std::size_t ParagraphCount() const override;
    void DropEmptyLastParagraph() override;
    int AddTable() override;
    // The reference leads into the document itself, so changes to the widths take effect there
    // directly.
    std::vector<int>& ColumnWidths(int table) override;
    void PlaceLastParagraph(const CellPlace& cell) override;
    void TakeOutOfTables(std::size_t first) override;

    // Not const, so the caller may change the document or move it out; the reference lasts no
    // longer than this object.
    RichTextDocument& Document() { return m_document; }

private:
    RichTextDocument m_document;
};
