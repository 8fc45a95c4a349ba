// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/RtfWriter.h"

#include <QHashFunctions>
#include <array>
#include <cstdlib>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

// Numbers the distinct fonts and colours of a document in order of first use.
class FormatTables {
public:
    // The document's default face, when it has one, is font 0.
    explicit FormatTables(const RichTextDocument& document)
    {
        // Registered before any run, so that the \deff0 which Write puts in the header points at
        // this face.
        if (!document.DefaultFont().face.isEmpty())
            FontIndex(document.DefaultFont().face);
        // Every font and colour has to be registered here, because Write prints both tables before
        // the text; a later lookup by AppendFormatWords then finds an existing index.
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
        // The size is taken before the face is added, so the index is the face's position in
        // m_faces. A known face changes nothing and gets its old index back.
        const auto [it, added] = m_fontIndex.try_emplace(face, int(m_faces.size()));
        if (added)
            m_faces.push_back(face);
        return it->second;
    }

    // Index 0 of the RTF colour table is the automatic colour, so colours start at 1.
    int ColorIndex(const RgbColor& color)
    {
        // Packs the three channels into one number to compare colours by: red 255, green 0, blue
        // 16 gives 0xFF0010.
        const std::uint32_t key = std::uint32_t(color.red) << 16 | std::uint32_t(color.green) << 8 | color.blue;
        // One more than the position in m_colors: the first colour is stored at 0 and numbered 1.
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

// Writes no delimiter after the number, so the caller must go on with something that is not a
// digit, such as a backslash, a brace, a blank or a semicolon.
void AppendControlWord(std::string& out, const char* word, int parameter)
{
    out += '\\';
    out += word;
    out += std::to_string(parameter);
}

char AsciiFallback(char16_t c)
{
    // An accented letter falls back to its base letter: U+00E9 decomposes into "e" and an accent,
    // which gives 'e'. The letter test turns a superscript two, which decomposes to a digit, into
    // '?'.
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
            // The blank belongs to the control word as its delimiter and does not show up as text.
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
        // The position in the list is the number that FontIndex returned for this face, so the
        // order of the faces must not change here.
        AppendControlWord(out, "f", int(i));
        out += "\\fnil ";
        AppendEscaped(out, faces[i], TextPlace::FontName);
        out += ";}";
    }
    out += "}\n";
}

void AppendColorTable(std::string& out, const std::vector<RgbColor>& colors)
{
    // The lone semicolon is the empty entry 0; without it each colour would be one lower than
    // ColorIndex says.
    out += "{\\colortbl ;";
    for (const RgbColor& color : colors) {
        AppendControlWord(out, "red", color.red);
        AppendControlWord(out, "green", color.green);
        AppendControlWord(out, "blue", color.blue);
        out += ';';
    }
    out += "}\n";
}

// Writes only what differs from plain text and switches nothing off, so it relies on the caller
// having opened a group. The last word is left without a delimiter, which the caller must supply.
void AppendFormatWords(std::string& out, const CharacterFormat& format, FormatTables& tables)
{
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
    // Indexed by the value of the enumerator, so the entries must keep the enumeration's order.
    static constexpr const char* kVerticalPlaces[] = {"", "\\super", "\\sub"};
    out += kVerticalPlaces[std::size_t(format.vertical)];
    if (format.baselineShift != 0)
        AppendControlWord(out, format.baselineShift > 0 ? "up" : "dn", std::abs(format.baselineShift));
    if (format.textColor)
        AppendControlWord(out, "cf", tables.ColorIndex(*format.textColor));
    if (format.backgroundColor)
        AppendControlWord(out, "highlight", tables.ColorIndex(*format.backgroundColor));
}

void AppendHexLines(std::string& out, const std::string& data)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    constexpr std::size_t kBytesPerLine = 64;
    // Two digits for each byte, a line break for each line and the closing one: 100 bytes need 200
    // + 1 + 2 = 203 characters.
    out.reserve(out.size() + data.size() * 2 + data.size() / kBytesPerLine + 2);
    for (std::size_t i = 0; i < data.size(); ++i) {
        // The break before the first byte also ends the control word in front of the data. Without
        // it, leading hex digits could be read as part of a word such as \picw100.
        if (i % kBytesPerLine == 0)
            out += '\n';
        // Where char is signed, a byte from 0x80 up would be negative and index outside kDigits.
        // As unsigned, 0xA5 gives "a5".
        const auto byte = static_cast<unsigned char>(data[i]);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0F];
    }
    out += '\n';
}

void AppendPicture(std::string& out, const Picture& picture)
{
    if (!picture.IsDrawn()) {
        out += picture.data; // the group as it came, 7-bit already
        return;
    }
    out += picture.kind == PictureKind::Png ? "{\\pict\\pngblip" : "{\\pict\\jpegblip";
    const std::pair<const char*, int> sizes[] = {{"picw", picture.pixelWidth},
                                                 {"pich", picture.pixelHeight},
                                                 {"picwgoal", picture.goalWidth},
                                                 {"pichgoal", picture.goalHeight}};
    // A size of zero is left out, so that no picture is declared to be zero wide or high.
    for (const auto& [word, value] : sizes) {
        if (value != 0)
            AppendControlWord(out, word, value);
    }
    // 100 percent is what RTF assumes when the word is absent.
    if (picture.scaleX != 100)
        AppendControlWord(out, "picscalex", picture.scaleX);
    if (picture.scaleY != 100)
        AppendControlWord(out, "picscaley", picture.scaleY);
    AppendHexLines(out, picture.data);
    out += '}';
}

// The format is passed apart from the run because AppendRun hands over a copy without the link.
void AppendFormattedRun(std::string& out, const TextRun& run, const CharacterFormat& format, FormatTables& tables)
{
    // Plain content needs no group: what precedes it has already ended its last control word, and
    // the groups of earlier runs have dropped their formats.
    if (format == CharacterFormat{}) {
        if (run.picture)
            AppendPicture(out, *run.picture);
        else
            AppendEscaped(out, run.text, TextPlace::RunText);
        return;
    }
    // The group confines the format to this run, so the next one starts from plain text again.
    out += '{';
    AppendFormatWords(out, format, tables);
    if (run.picture) {
        AppendPicture(out, *run.picture); // its brace ends the last control word
    } else {
        // Without the blank, the text "12" after \fs24 would be read as \fs2412.
        out += ' ';
        AppendEscaped(out, run.text, TextPlace::RunText);
    }
    out += '}';
}

// A linked run is the result of a HYPERLINK field of its own. In the field's
// quoted address a backslash and a quote are taken literally after a backslash.
void AppendRun(std::string& out, const TextRun& run, FormatTables& tables)
{
    if (run.format.link.isEmpty()) {
        AppendFormattedRun(out, run, run.format, tables);
        return;
    }
    QString address = run.format.link;
    // Backslashes go first; in the other order, those put before quotes would be doubled as well.
    // AppendEscaped then escapes for RTF on top, so one backslash in the address ends up as four
    // in the output.
    address.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    out += "{\\field{\\*\\fldinst{HYPERLINK \"";
    AppendEscaped(out, address, TextPlace::RunText);
    out += "\"}}{\\fldrslt{";
    CharacterFormat shown = run.format;
    // The field already carries the link, so only the visible formatting is left for the run
    // inside it.
    shown.link.clear();
    AppendFormattedRun(out, run, shown, tables);
    out += "}}}";
}

// RTF's \levelnfc number of a list kind.
int NumberFormatOf(ListKind kind)
{
    // Looked up by the value of the ListKind without a bounds check, so a new kind needs its entry
    // at the matching position.
    static constexpr std::array<int, 7> kFormats = {255, 23, 0, 4, 3, 2, 1};
    return kFormats[std::size_t(kind)];
}

// The kind of each list of the document, by list number.
std::map<int, ListKind> ListKinds(const RichTextDocument& document)
{
    std::map<int, ListKind> kinds;
    for (const Paragraph& paragraph : document.Paragraphs()) {
        // When paragraphs with the same list number differ in kind, the first one decides.
        if (paragraph.format.listKind != ListKind::None)
            kinds.try_emplace(paragraph.format.listNumber, paragraph.format.listKind);
    }
    return kinds;
}

// One list per list number, all of whose levels number as the list does;
// word processors show the level of each item by its \ilvl.
void AppendListTables(std::string& out, const std::map<int, ListKind>& kinds)
{
    if (kinds.empty())
        return;
    out += "{\\*\\listtable\n";
    for (const auto& [number, kind] : kinds) {
        out += "{\\list";
        // The list number serves as template id, as \listid and, in the override table, as \ls.
        // That lets the \ls of a paragraph lead back to its list.
        AppendControlWord(out, "listtemplateid", number);
        out += "\\listhybrid\n";
        for (int level = 0; level <= kMaxListLevel; ++level) {
            out += "{\\listlevel";
            AppendControlWord(out, "levelnfc", NumberFormatOf(kind));
            AppendControlWord(out, "levelnfcn", NumberFormatOf(kind));
            out += "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1";
            if (kind == ListKind::Bullet) {
                // The \'01 is the length of the label, one bullet character. It contains no
                // number, so \levelnumbers stays empty.
                out += "{\\leveltext\\'01\\u8226 *;}{\\levelnumbers;}";
            } else {
                // The label is two characters long, a placeholder for the number of this level and
                // a full stop; \levelnumbers says that the placeholder comes first. Level 3 gives
                // \'02\'03. and then the semicolon. The level is written as one digit, so
                // kMaxListLevel must not exceed 9.
                out += "{\\leveltext\\'02\\'0";
                out += char('0' + level);
                out += ".;}{\\levelnumbers\\'01;}";
            }
            // In twips: the text of level 0 is indented by 720, that of level 2 by 2160, and the
            // first line hangs 360 to the left of it to make room for the label.
            AppendControlWord(out, "fi", -360);
            AppendControlWord(out, "li", 720 * (level + 1));
            out += "}\n";
        }
        AppendControlWord(out, "listid", number);
        out += "}\n";
    }
    out += "}\n{\\*\\listoverridetable\n";
    for (const auto& [number, kind] : kinds) {
        out += "{\\listoverride";
        AppendControlWord(out, "listid", number);
        // No level is overridden; the entry only ties the \ls number to the list.
        out += "\\listoverridecount0";
        AppendControlWord(out, "ls", number);
        out += "}\n";
    }
    out += "}\n";
}

std::string ItemLabel(ListKind kind, int item)
{
    switch (kind) {
    case ListKind::Bullet: return "\\u8226*";
    case ListKind::LowerAlpha:
    case ListKind::UpperAlpha: {
        std::string letters;
        // Letters count without a zero, hence the n - 1: 26 is "z", 27 is "aa", and 28 gives "b",
        // then (28 - 1) / 26 = 1 gives "a" in front, so "ab". Items start at 1; zero would yield
        // no letter.
        for (int n = item; n > 0; n = (n - 1) / 26)
            letters.insert(letters.begin(), char((kind == ListKind::LowerAlpha ? 'a' : 'A') + (n - 1) % 26));
        return letters + '.';
    }
    case ListKind::LowerRoman:
    case ListKind::UpperRoman: {
        static const std::pair<int, const char*> kNumerals[] = {
            {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
            {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
        std::string numeral;
        int rest = item;
        // Takes the largest value that still fits, which works because the table is in falling
        // order and includes the subtractive pairs: 14 becomes "x" and "iv". From 4000 on, "m"
        // simply repeats.
        for (const auto& [value, letters] : kNumerals) {
            for (; rest >= value; rest -= value)
                numeral += letters;
        }
        if (kind == ListKind::UpperRoman) {
            for (char& c : numeral)
                c = char(c - 'a' + 'A');
        }
        return numeral + '.';
    }
    default: return std::to_string(item) + '.';
    }
}

void AppendParagraphFormat(std::string& out, const Paragraph& paragraph)
{
    const ParagraphFormat& format = paragraph.format;
    // \pard resets the paragraph properties, so nothing carries over from the paragraph before and
    // only values other than the defaults have to follow. It also clears \intbl, which is why each
    // paragraph in a table repeats that word.
    out += "\\pard";
    if (paragraph.cell.InTable())
        out += "\\intbl";
    // Indexed by the value of the enumerator, as in AppendFormatWords.
    static constexpr const char* kAlignments[] = {"", "\\qc", "\\qr", "\\qj"};
    out += kAlignments[std::size_t(format.alignment)];
    const std::pair<const char*, int> lengths[] = {{"li", format.leftIndent},      {"ri", format.rightIndent},
                                                   {"fi", format.firstLineIndent}, {"sb", format.spaceBefore},
                                                   {"sa", format.spaceAfter},      {"sl", format.lineSpacing}};
    for (const auto& [word, value] : lengths) {
        if (value != 0)
            AppendControlWord(out, word, value);
    }
    // \slmult only qualifies an \sl, so it is written just when there is one.
    if (format.lineSpacing != 0)
        AppendControlWord(out, "slmult", format.lineSpacingMultiple ? 1 : 0);
    // Heading levels count from 1 and \outlinelevel from 0, so heading 1 becomes \outlinelevel0.
    if (format.headingLevel > 0)
        AppendControlWord(out, "outlinelevel", format.headingLevel - 1);
    if (format.listKind != ListKind::None) {
        AppendControlWord(out, "ls", format.listNumber);
        AppendControlWord(out, "ilvl", format.listLevel);
    }
    // Ends the last control word, so that plain text can follow directly.
    out += ' ';
}

// The item number of each list, counted as the editor counts: on through the list.
class ListCounter {
public:
    void AppendLabel(std::string& out, const ParagraphFormat& format)
    {
        if (format.listKind == ListKind::None)
            return;
        // The label as ready text, for readers that do not number lists themselves; those that do
        // skip this group.
        out += "{\\listtext\\pard\\plain ";
        // A list seen for the first time starts from zero, so its first label is 1. The count goes
        // by list number alone: items of different levels share it, and other paragraphs in
        // between do not reset it.
        out += ItemLabel(format.listKind, ++m_items[format.listNumber]);
        out += "\\tab}";
    }

private:
    std::map<int, int> m_items;
};

void AppendRowDefinition(std::string& out, const TableFormat& table)
{
    out += "\\trowd\\trgaph108\\trleft0";
    int edge = 0;
    for (const int width : table.columnWidths) {
        // \cellx takes the right edge of the cell, not its width: widths of 1000 and 2000 give
        // \cellx1000 and \cellx3000. The border words must come first, since \cellx closes the
        // description of its cell.
        edge += width;
        out += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
        AppendControlWord(out, "cellx", edge);
    }
    out += '\n';
}

// What ends a paragraph: \par, or in a table \cell when the next paragraph
// is in another cell, and \row after the last cell of a row.
const char* ParagraphEnd(const Paragraph& paragraph, const Paragraph* next)
{
    if (!paragraph.cell.InTable())
        return "\\par\n";
    if (next && next->cell == paragraph.cell)
        return "\\par\n";
    // A row also ends at the end of the document or where another table begins. The \cell comes
    // before \row because the last cell must be closed too.
    const bool rowEnds = !next || next->cell.table != paragraph.cell.table || next->cell.row != paragraph.cell.row;
    return rowEnds ? "\\cell\\row\n" : "\\cell\n";
}

} // namespace

// Appends the parts in the order RTF expects: the header tables first, then the paragraphs that
// refer to them by number.
std::string RtfWriter::Write(const RichTextDocument& document)
{
    // Collects the fonts and colours of the whole document before anything is written.
    FormatTables tables(document);
    const DocumentFont& defaultFont = document.DefaultFont();
    // Without a default face no \deff is written: text naming no font is the
    // reader's default. (Earlier bodies begin "\ansicpg1252\deff0\uc1", whose
    // \deff0 the reader takes for no default.)
    std::string out =
        defaultFont.face.isEmpty() ? "{\\rtf1\\ansi\\ansicpg1252\\uc1\n" : "{\\rtf1\\ansi\\deff0\\ansicpg1252\\uc1\n";
    AppendFontTable(out, tables.Faces());
    AppendColorTable(out, tables.Colors());
    if (defaultFont.halfPoints > 0) {
        out += "{\\*\\defchp";
        AppendControlWord(out, "fs", defaultFont.halfPoints);
        out += "}\n";
    }
    AppendListTables(out, ListKinds(document));
    out += "\\plain ";
    const std::vector<Paragraph>& paragraphs = document.Paragraphs();
    // One counter for the whole document, so that a list goes on counting after an interruption.
    ListCounter counter;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const Paragraph& paragraph = paragraphs[i];
        const CellPlace& cell = paragraph.cell;
        // The first paragraph of a row is one whose predecessor is missing or lies in another
        // table or row; further paragraphs and cells of the row do not repeat the definition.
        const bool rowStarts = cell.InTable()
            && (i == 0 || paragraphs[i - 1].cell.table != cell.table || paragraphs[i - 1].cell.row != cell.row);
        // A table number with no entry in Tables() gets no row definition, but its paragraphs are
        // still written.
        if (rowStarts && std::size_t(cell.table) < document.Tables().size())
            AppendRowDefinition(out, document.Tables()[std::size_t(cell.table)]);
        AppendParagraphFormat(out, paragraph);
        counter.AppendLabel(out, paragraph.format);
        for (const TextRun& run : paragraph.runs)
            AppendRun(out, run, tables);
        // The null pointer after the last paragraph makes ParagraphEnd close an open row. A
        // paragraph without runs still gets its end, so empty lines survive.
        out += ParagraphEnd(paragraph, i + 1 < paragraphs.size() ? &paragraphs[i + 1] : nullptr);
    }
    out += "}\n";
    return out;
}
