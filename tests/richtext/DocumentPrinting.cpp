// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentPrinting.h"

namespace {

// Writes documents and pictures as readable text for test failure messages. The PrintTo for a
// document lists the tables, then each paragraph with its runs, and calls the small helpers for
// formats and the other PrintTo for pictures. Formats left at their defaults are mostly omitted,
// so that what differs stands out.
void PrintColor(const char* name, const std::optional<RgbColor>& color, std::ostream* out)
{
    // The casts make the stream print numbers; an 8-bit component would come out as a character.
    if (color)
        *out << ' ' << name << '(' << int(color->red) << ',' << int(color->green) << ',' << int(color->blue) << ')';
}

void PrintFormat(const CharacterFormat& format, std::ostream* out)
{
    if (!format.face.isEmpty())
        *out << " face=" << format.face.toStdString();
    if (format.halfPoints)
        *out << " halfPoints=" << format.halfPoints;
    *out << (format.bold ? " bold" : "") << (format.italic ? " italic" : "") << (format.underline ? " underline" : "")
         << (format.strikeOut ? " strike" : "");
    PrintColor("text", format.textColor, out);
    PrintColor("background", format.backgroundColor, out);
}

} // namespace

namespace {

void PrintParagraph(const Paragraph& paragraph, std::ostream* out)
{
    const ParagraphFormat& f = paragraph.format;
    *out << "\n  paragraph:";
    // A default format prints nothing, but one changed field brings out the whole set, so two such
    // paragraphs can be compared field by field.
    if (!(f == ParagraphFormat{})) {
        *out << " align=" << int(f.alignment) << " li=" << f.leftIndent << " ri=" << f.rightIndent
             << " fi=" << f.firstLineIndent << " sb=" << f.spaceBefore << " sa=" << f.spaceAfter
             << " sl=" << f.lineSpacing << (f.lineSpacingMultiple ? "x" : "") << " list=" << int(f.listKind) << '/'
             << f.listNumber << '/' << f.listLevel;
    }
    if (paragraph.cell.InTable())
        *out << " cell=" << paragraph.cell.table << ',' << paragraph.cell.row << ',' << paragraph.cell.column;
}

} // namespace

// Starts with a space because it continues the line of a run, and gives the size of the data
// rather than the bytes themselves.
void PrintTo(const Picture& picture, std::ostream* out)
{
    *out << " picture=" << picture.KindName().toStdString() << " bytes=" << picture.data.size()
         << " size=" << picture.pixelWidth << 'x' << picture.pixelHeight << " goal=" << picture.goalWidth << 'x'
         << picture.goalHeight << " scale=" << picture.scaleX << 'x' << picture.scaleY;
}

void PrintTo(const RichTextDocument& document, std::ostream* out)
{
    for (const TableFormat& table : document.Tables()) {
        *out << "\n  table:";
        for (const int width : table.columnWidths)
            *out << ' ' << width;
    }
    for (const Paragraph& paragraph : document.Paragraphs()) {
        PrintParagraph(paragraph, out);
        for (const TextRun& run : paragraph.runs) {
            *out << "\n    [";
            for (const QChar c : run.text) {
                if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
                    *out << char(c.unicode());
                else
                    *out << "\\u" << std::hex << unsigned(c.unicode()) << std::dec << ' ';
            }
            *out << ']';
            PrintFormat(run.format, out);
            if (run.picture)
                PrintTo(*run.picture, out);
        }
    }
}
