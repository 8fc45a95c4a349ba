#include "DocumentPrinting.h"

namespace {

void PrintColor(const char* name, const std::optional<RgbColor>& color, std::ostream* out)
{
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

void PrintTo(const RichTextDocument& document, std::ostream* out)
{
    for (const Paragraph& paragraph : document.Paragraphs()) {
        *out << "\n  paragraph:";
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
        }
    }
}
