// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "richtext/CharacterFormat.h"
#include "richtext/ParagraphFormat.h"
#include "richtext/Picture.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

// A run of text in one format, or a picture: then text is the one character
// U+FFFC that stands for it in the plain text, as in QTextDocument.
struct TextRun {
    QString text;
    CharacterFormat format;
    std::optional<Picture> picture;

    bool operator==(const TextRun&) const = default;
};

// The cell of a table that a paragraph belongs to; table -1 outside tables.
struct CellPlace {
    int table = -1;
    int row = 0;
    int column = 0;

    bool InTable() const { return table >= 0; }
    bool operator==(const CellPlace&) const = default;
};

// The widths of a table's columns in twips; every row has this many cells.
struct TableFormat {
    std::vector<int> columnWidths;

    bool operator==(const TableFormat&) const = default;
};

// The font of text that names none (RTF's \deff and the size in \defchp);
// an empty face and a zero size leave it to the editor.
struct DocumentFont {
    QString face;
    int halfPoints = 0;

    bool operator==(const DocumentFont&) const = default;
};

struct Paragraph {
    std::vector<TextRun> runs;
    ParagraphFormat format;
    CellPlace cell;

    bool operator==(const Paragraph&) const = default;
};

// The most columns a table keeps, as in RTF; cells further right join the last.
constexpr int kMaxTableColumns = 63;

// A body as paragraphs of formatted runs. The document is kept canonical, so
// that two documents showing the same formatted text compare equal: runs are
// never empty, neighbouring runs differ in format, and no run holds a
// paragraph break. A tab and a line break (U+2028) are ordinary characters of
// a run. There is always at least one paragraph.
//
// Tables are paragraphs marked with their cell (Normalize keeps this
// canonical too): tables are numbered 0, 1, ... in order, the paragraphs of
// one table follow each other row by row and cell by cell, every cell of
// every row has at least one paragraph, and a paragraph outside tables comes
// before and after every table (as in QTextDocument). Lists are numbered 1,
// 2, ... in order of first use.
class RichTextDocument {
public:
    RichTextDocument();

    static RichTextDocument FromPlainText(QStringView text);

    // Appends to the last paragraph; every paragraph break in the text
    // (see IsParagraphBreak) starts a new paragraph, "\r\n" counting as one.
    void AppendText(QStringView text, const CharacterFormat& format);
    void AppendParagraph();
    // A picture as a run of its own at the end of the last paragraph.
    void AppendPicture(Picture picture, const CharacterFormat& format);
    void SetLastParagraphFormat(const ParagraphFormat& format) { m_paragraphs.back().format = format; }
    void PlaceLastParagraph(const CellPlace& cell) { m_paragraphs.back().cell = cell; }
    // Adds a table for paragraphs to be placed in; gives its number.
    int AddTable(const TableFormat& format);
    // Makes tables and list numbers canonical (see above); the text is kept.
    void Normalize();
    // Drops the last paragraph if it is empty and not the only one.
    void DropEmptyLastParagraph();

    // Gives a paragraph new runs, kept canonical: empty runs dropped,
    // neighbours of one format joined. The runs hold no paragraph break.
    void ReplaceRuns(std::size_t paragraph, const std::vector<TextRun>& runs);

    void SetDefaultFont(const DocumentFont& font) { m_defaultFont = font; }
    const DocumentFont& DefaultFont() const { return m_defaultFont; }

    const std::vector<Paragraph>& Paragraphs() const { return m_paragraphs; }
    const std::vector<TableFormat>& Tables() const { return m_tables; }

    // The text as the body editor shows it: paragraphs joined by "\n", a line
    // break as "\n" and a no-break space as " " (QTextDocument::toPlainText).
    QString PlainText() const;
    // One paragraph's part of PlainText(), one character for each of its runs'.
    QString ParagraphText(std::size_t paragraph) const;
    // Shows the joined paragraphs' text as PlainText() does: a line break as
    // "\n", a no-break space as " ".
    static void ShowPlainly(QString& text);
    // What a picture's run holds as its text.
    static constexpr char16_t kObjectReplacement = 0xFFFC;

    bool operator==(const RichTextDocument&) const = default;

    // Characters that a text editor turns into a paragraph boundary when they
    // are inserted: LF, CR, U+2029 and the two frame markers U+FDD0/U+FDD1.
    static bool IsParagraphBreak(char16_t c)
    {
        return c <= u'\r' ? (c == u'\n' || c == u'\r') : (c >= 0x2029 && (c == 0x2029 || c == 0xFDD0 || c == 0xFDD1));
    }

private:
    friend class DocumentParagraphs; // the RTF reader's way in: text already split at paragraph breaks

    void AppendToLastParagraph(QStringView text, const CharacterFormat& format);

    void NormalizeTables();
    void NormalizeLists();

    std::vector<Paragraph> m_paragraphs;
    std::vector<TableFormat> m_tables;
    DocumentFont m_defaultFont;
};
