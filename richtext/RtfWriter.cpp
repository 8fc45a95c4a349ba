#include "richtext/RtfWriter.h"

#include <QHashFunctions>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

// Numbers the distinct fonts and colours of a document in order of first use.
class FormatTables {
public:
    explicit FormatTables(const RichTextDocument& document)
    {
        for (const Paragraph& paragraph : document.Paragraphs()) {
            for (const TextRun& run : paragraph.runs) {
                if (!run.format.face.isEmpty())
                    FontIndex(run.format.face);
                if (run.format.textColor)
                    ColorIndex(*run.format.textColor);
                if (run.format.backgroundColor)
                    ColorIndex(*run.format.backgroundColor);
            }
        }
    }

    int FontIndex(const QString& face)
    {
        const auto [it, added] = m_fontIndex.try_emplace(face, int(m_faces.size()));
        if (added)
            m_faces.push_back(face);
        return it->second;
    }

    // Index 0 of the RTF colour table is the automatic colour, so colours start at 1.
    int ColorIndex(const RgbColor& color)
    {
        const std::uint32_t key = std::uint32_t(color.red) << 16 | std::uint32_t(color.green) << 8 | color.blue;
        const auto [it, added] = m_colorIndex.try_emplace(key, int(m_colors.size()) + 1);
        if (added)
            m_colors.push_back(color);
        return it->second;
    }

    const std::vector<QString>& Faces() const { return m_faces; }
    const std::vector<RgbColor>& Colors() const { return m_colors; }

private:
    std::unordered_map<QString, int> m_fontIndex;
    std::vector<QString> m_faces;
    std::unordered_map<std::uint32_t, int> m_colorIndex;
    std::vector<RgbColor> m_colors;
};

constexpr char16_t kLineSeparator = 0x2028;

void AppendControlWord(std::string& out, const char* word, int parameter)
{
    out += '\\';
    out += word;
    out += std::to_string(parameter);
}

char AsciiFallback(char16_t c)
{
    const QString decomposed = QChar(c).decomposition();
    if (!decomposed.isEmpty() && decomposed[0].isLetter() && decomposed[0].unicode() < 0x80)
        return char(decomposed[0].unicode());
    return '?';
}

// \uN takes a signed 16-bit N; the fallback is never a digit or a blank, so it
// cannot run into the number or be taken for its delimiter.
void AppendUnicode(std::string& out, char16_t c)
{
    AppendControlWord(out, "u", c > 0x7FFF ? int(c) - 0x10000 : int(c));
    out += AsciiFallback(c);
}

enum class TextPlace { RunText, FontName };

void AppendEscaped(std::string& out, QStringView text, TextPlace place)
{
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (place == TextPlace::RunText && c == u'\t') {
            out += "\\tab ";
        } else if (place == TextPlace::RunText && c == kLineSeparator) {
            out += "\\line ";
        } else if (c >= 0x20 && c < 0x7F && !(place == TextPlace::FontName && c == u';')) {
            out += char(c);
        } else {
            AppendUnicode(out, c);
        }
    }
}

void AppendFontTable(std::string& out, const std::vector<QString>& faces)
{
    out += "{\\fonttbl";
    for (std::size_t i = 0; i < faces.size(); ++i) {
        out += '{';
        AppendControlWord(out, "f", int(i));
        out += "\\fnil ";
        AppendEscaped(out, faces[i], TextPlace::FontName);
        out += ";}";
    }
    out += "}\n";
}

void AppendColorTable(std::string& out, const std::vector<RgbColor>& colors)
{
    out += "{\\colortbl ;";
    for (const RgbColor& color : colors) {
        AppendControlWord(out, "red", color.red);
        AppendControlWord(out, "green", color.green);
        AppendControlWord(out, "blue", color.blue);
        out += ';';
    }
    out += "}\n";
}

void AppendRun(std::string& out, const TextRun& run, FormatTables& tables)
{
    const CharacterFormat& format = run.format;
    if (format == CharacterFormat{}) {
        AppendEscaped(out, run.text, TextPlace::RunText);
        return;
    }
    out += '{';
    if (!format.face.isEmpty())
        AppendControlWord(out, "f", tables.FontIndex(format.face));
    if (format.halfPoints > 0)
        AppendControlWord(out, "fs", format.halfPoints);
    if (format.bold)
        out += "\\b";
    if (format.italic)
        out += "\\i";
    if (format.underline)
        out += "\\ul";
    if (format.strikeOut)
        out += "\\strike";
    if (format.textColor)
        AppendControlWord(out, "cf", tables.ColorIndex(*format.textColor));
    if (format.backgroundColor)
        AppendControlWord(out, "highlight", tables.ColorIndex(*format.backgroundColor));
    out += ' ';
    AppendEscaped(out, run.text, TextPlace::RunText);
    out += '}';
}

} // namespace

std::string RtfWriter::Write(const RichTextDocument& document)
{
    FormatTables tables(document);
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
    AppendFontTable(out, tables.Faces());
    AppendColorTable(out, tables.Colors());
    out += "\\pard\\plain ";
    for (const Paragraph& paragraph : document.Paragraphs()) {
        for (const TextRun& run : paragraph.runs)
            AppendRun(out, run, tables);
        out += "\\par\n";
    }
    out += "}\n";
    return out;
}
