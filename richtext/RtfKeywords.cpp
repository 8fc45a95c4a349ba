// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/RtfKeywords.h"

#include "richtext/CharacterFormat.h"
#include "richtext/ParagraphFormat.h"
#include "richtext/Picture.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace {

// Control words come by the thousand in every body, so the table is an
// open-addressing hash table with a cheap hash rather than a std::unordered_map.
class Table {
public:
    // Probes onward from the word's hash slot to the first free one, wrapping at the end; without
    // a free slot the loop would not end. Duplicates are not detected: a second entry for a word
    // lands in a later slot, where Find does not get to it, so the first one added wins. Only the
    // view is stored, so the characters must outlive the table, as string literals do.
    void emplace(std::string_view word, RtfKeyword keyword)
    {
        std::size_t slot = Hash(word);
        while (!m_slots[slot].word.empty())
            slot = (slot + 1) % kSlots;
        m_slots[slot] = Slot{word, keyword};
    }

    // Follows the same probe path as emplace. A free slot proves the word absent, because emplace
    // would have used it and nothing is ever removed. The pointer leads into the table and lives
    // as long as it does.
    const RtfKeyword* Find(std::string_view word) const
    {
        for (std::size_t slot = Hash(word);; slot = (slot + 1) % kSlots) {
            const Slot& candidate = m_slots[slot];
            // Tested before the comparison, so an empty word gives null rather than matching a
            // free slot's empty word.
            if (candidate.word.empty())
                return nullptr;
            // Different words can hash to one slot or be pushed along by a neighbour, so the whole
            // word has to match.
            if (candidate.word == word)
                return &candidate.keyword;
        }
    }

private:
    static constexpr std::size_t kSlots = 1024; // a power of two, over twice the number of words

    // An empty word marks the slot as free, which is why no keyword may be added under an empty
    // word.
    struct Slot {
        std::string_view word;
        // A filler that lets free slots be constructed; Find checks the word first and does not
        // hand it out.
        RtfKeyword keyword{RtfAction::SkipDestination};
    };

    // The 32-bit FNV-1a hash, relying on unsigned arithmetic that wraps around. The cast keeps a
    // byte above 0x7F from being sign-extended where char is signed, so the hash is the same on
    // every platform.
    static std::size_t Hash(std::string_view word)
    {
        std::uint32_t hash = 2166136261u;
        for (const char c : word)
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        return hash % kSlots;
    }

    std::array<Slot, kSlots> m_slots{};
};

// Destinations whose content is not body text. Some repeat what other words already give: listtext
// and pntext carry a list item's marker as literal text, and nonshppict holds the fallback copy of
// a picture in shppict. Moving such a word out of this list would risk showing that content twice.
void AddSkippedDestinations(Table& table)
{
    static constexpr std::string_view kSkipped[] = {
        "aftncn",       "aftnsep",    "aftnsepc", "annotation", "atnauthor",
        "atnicn",       "atnid",      "atnref",   "atntime",    "atrfend",
        "atrfstart",    "background", "bkmkend",  "bkmkstart",  "colorschememapping",
        "datastore",    "do",         "docvar",   "falt",       "fchars",
        "filetbl",      "footer",     "footerf",  "footerl",    "footerr",
        "footnote",     "ftncn",      "ftnsep",   "ftnsepc",    "generator",
        "header",       "headerf",    "headerl",  "headerr",    "info",
        "latentstyles", "lchars",     "listtext", "mmath",      "nonshppict",
        "objdata",      "panose",     "pgdsctbl", "pntext",     "pntxta",
        "pntxtb",       "revtbl",     "rsidtbl",  "rxe",        "shpinst",
        "stylesheet",   "tc",         "template", "themedata",  "txe",
        "userprops",    "xe",         "xmlnstbl",
    };
    for (std::string_view word : kSkipped)
        table.emplace(word, RtfKeyword{RtfAction::SkipDestination});
}

void AddCharacters(Table& table)
{
    // Each character fits the keyword's 16-bit parameter as a single UTF-16 unit. A line break is
    // U+2028 and not LF, because LF counts as a paragraph break in the document model. A nested
    // cell's end becomes a tab, and nestrow is a paragraph break in MakeTable, so a nested table
    // turns into lines of tab-separated text.
    static constexpr std::pair<std::string_view, char16_t> kCharacters[] = {
        {"tab", u'\t'},        {"nestcell", u'\t'}, {"line", 0x2028},    {"lbr", 0x2028},     {"emdash", 0x2014},
        {"endash", 0x2013},    {"bullet", 0x2022},  {"lquote", 0x2018},  {"rquote", 0x2019},  {"ldblquote", 0x201C},
        {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005}, {"zwbo", 0x200B},
        {"zwnj", 0x200C},      {"zwj", 0x200D},     {"ltrmark", 0x200E}, {"rtlmark", 0x200F},
    };
    for (const auto& [word, character] : kCharacters)
        table.emplace(word, RtfKeyword{RtfAction::Character, character});
}

// The underline styles all share one action without a parameter, so which style it was is lost
// here. The word ulnone has an action of its own in MakeTable.
void AddUnderlines(Table& table)
{
    static constexpr std::string_view kUnderlines[] = {
        "ul",    "uld",      "uldash",    "uldashd",    "uldashdd",  "uldb",       "ulhwave", "ulldash", "ulth",
        "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",     "ulwave",
    };
    for (std::string_view word : kUnderlines)
        table.emplace(word, RtfKeyword{RtfAction::Underline});
}

// Packs an enumerator or small number into the keyword's 16-bit parameter. The explicit conversion
// is needed because a scoped enum does not convert by itself. The action alone tells which enum
// the number came from: Alignment with Justify holds 3, OldNumberingFormat with Decimal holds 2.
// Reordering those enums changes both sides together, as long as the reader converts back to the
// same type.
template <typename Value>
RtfKeyword With(RtfAction action, Value value)
{
    return RtfKeyword{action, std::uint16_t(value)};
}

void AddParagraphWords(Table& table)
{
    using L = ParagraphLengthWord;
    // Not constexpr, since With is an ordinary function; the array is gone after the call, but the
    // views in the table point at string literals, which remain. Words with the same meaning here
    // share a keyword: li and lin, ri and rin, qj and qd.
    const std::pair<std::string_view, RtfKeyword> kWords[] = {
        {"pard", {RtfAction::ParagraphDefaults}},
        {"ql", With(RtfAction::Alignment, ParagraphAlignment::Left)},
        {"qc", With(RtfAction::Alignment, ParagraphAlignment::Center)},
        {"qr", With(RtfAction::Alignment, ParagraphAlignment::Right)},
        {"qj", With(RtfAction::Alignment, ParagraphAlignment::Justify)},
        {"qd", With(RtfAction::Alignment, ParagraphAlignment::Justify)},
        {"li", With(RtfAction::ParagraphLength, L::Left)},
        {"lin", With(RtfAction::ParagraphLength, L::Left)},
        {"ri", With(RtfAction::ParagraphLength, L::Right)},
        {"rin", With(RtfAction::ParagraphLength, L::Right)},
        {"fi", With(RtfAction::ParagraphLength, L::FirstLine)},
        {"sb", With(RtfAction::ParagraphLength, L::Before)},
        {"sa", With(RtfAction::ParagraphLength, L::After)},
        {"sl", With(RtfAction::ParagraphLength, L::LineSpacing)},
        {"slmult", {RtfAction::LineSpacingMultiple}},
        {"ls", {RtfAction::ListOverride}},
        {"ilvl", {RtfAction::ListLevel}},
        {"outlinelevel", {RtfAction::OutlineLevel}},
        {"listtable", {RtfAction::ListTable}},
        {"listoverridetable", {RtfAction::ListOverrideTable}},
        {"list", {RtfAction::ListDefinition}},
        {"listlevel", {RtfAction::ListLevelDefinition}},
        {"levelnfc", {RtfAction::LevelNumberFormat}},
        {"levelnfcn", {RtfAction::LevelNumberFormat}},
        {"listid", {RtfAction::ListId}},
        {"listoverride", {RtfAction::ListOverrideEntry}},
        {"pn", {RtfAction::OldNumbering}},
        {"pnlvl", With(RtfAction::OldNumberingLevel, 0)},
        {"pnlvlbody", With(RtfAction::OldNumberingLevel, 1)},
        {"pnlvlblt", With(RtfAction::OldNumberingLevel, 2)},
        {"pndec", With(RtfAction::OldNumberingFormat, ListKind::Decimal)},
        {"pnlcltr", With(RtfAction::OldNumberingFormat, ListKind::LowerAlpha)},
        {"pnucltr", With(RtfAction::OldNumberingFormat, ListKind::UpperAlpha)},
        {"pnlcrm", With(RtfAction::OldNumberingFormat, ListKind::LowerRoman)},
        {"pnucrm", With(RtfAction::OldNumberingFormat, ListKind::UpperRoman)},
        {"intbl", {RtfAction::InTable}},
        {"itap", {RtfAction::TableLevel}},
        {"trowd", {RtfAction::RowDefaults}},
        {"cellx", {RtfAction::CellEdge}},
        {"cell", {RtfAction::CellEnd}},
        {"row", {RtfAction::RowEnd}},
    };
    for (const auto& [word, keyword] : kWords)
        table.emplace(word, keyword);
}

void AddPictureWords(Table& table)
{
    using D = PictureDimensionWord;
    // The group words pict, object, shp and shppict get actions of their own, while objdata,
    // shpinst and nonshppict are among the skipped destinations. An object's objw and objh map to
    // the same goal sizes as picwgoal and pichgoal, so both kinds of size end up in the same
    // place.
    const std::pair<std::string_view, RtfKeyword> kWords[] = {
        {"pict", {RtfAction::Picture}},
        {"object", {RtfAction::Object}},
        {"shp", {RtfAction::Shape}},
        {"shppict", {RtfAction::PictureWrapper}},
        {"pngblip", With(RtfAction::PictureType, PictureKind::Png)},
        {"jpegblip", With(RtfAction::PictureType, PictureKind::Jpeg)},
        {"wmetafile", With(RtfAction::PictureType, PictureKind::Wmf)},
        {"emfblip", With(RtfAction::PictureType, PictureKind::Emf)},
        {"dibitmap", With(RtfAction::PictureType, PictureKind::Dib)},
        {"wbitmap", With(RtfAction::PictureType, PictureKind::Bitmap)},
        {"macpict", With(RtfAction::PictureType, PictureKind::MacPict)},
        {"pmmetafile", With(RtfAction::PictureType, PictureKind::Os2Metafile)},
        {"picw", With(RtfAction::PictureDimension, D::PixelWidth)},
        {"pich", With(RtfAction::PictureDimension, D::PixelHeight)},
        {"picwgoal", With(RtfAction::PictureDimension, D::GoalWidth)},
        {"pichgoal", With(RtfAction::PictureDimension, D::GoalHeight)},
        {"objw", With(RtfAction::PictureDimension, D::GoalWidth)},
        {"objh", With(RtfAction::PictureDimension, D::GoalHeight)},
        {"picscalex", With(RtfAction::PictureDimension, D::ScaleX)},
        {"picscaley", With(RtfAction::PictureDimension, D::ScaleY)},
    };
    for (const auto& [word, keyword] : kWords)
        table.emplace(word, keyword);
}

// Fills the table from all the word lists. Their order matters only if two lists name the same
// word: then the entry added first is the one found, beginning with kKeywords.
Table MakeTable()
{
    // The words ansi, mac, pc and pca carry their code page as the parameter, whereas ansicpg has
    // a separate action because its number stands in the RTF itself. A section's end breaks the
    // paragraph just as par does, and the three background words share one action.
    static constexpr std::pair<std::string_view, RtfKeyword> kKeywords[] = {
        {"fonttbl", {RtfAction::FontTable}},
        {"colortbl", {RtfAction::ColorTable}},
        {"upr", {RtfAction::UnicodePair}},
        {"ud", {RtfAction::UnicodeText}},
        {"par", {RtfAction::ParagraphBreak}},
        {"sect", {RtfAction::ParagraphBreak}},
        {"nestrow", {RtfAction::ParagraphBreak}},
        {"uc", {RtfAction::UnicodeFallbackCount}},
        {"plain", {RtfAction::Plain}},
        {"b", {RtfAction::Bold}},
        {"i", {RtfAction::Italic}},
        {"ulnone", {RtfAction::UnderlineNone}},
        {"strike", {RtfAction::StrikeOut}},
        {"striked", {RtfAction::StrikeOut}},
        {"super", {RtfAction::VerticalPlace, std::uint16_t(VerticalPlace::Superscript)}},
        {"sub", {RtfAction::VerticalPlace, std::uint16_t(VerticalPlace::Subscript)}},
        {"nosupersub", {RtfAction::VerticalPlace, std::uint16_t(VerticalPlace::Normal)}},
        {"up", {RtfAction::BaselineUp}},
        {"dn", {RtfAction::BaselineDown}},
        {"v", {RtfAction::Hidden}},
        {"f", {RtfAction::Font}},
        {"fs", {RtfAction::FontSize}},
        {"cf", {RtfAction::TextColor}},
        {"cb", {RtfAction::BackgroundColor}},
        {"highlight", {RtfAction::BackgroundColor}},
        {"chcbpat", {RtfAction::BackgroundColor}},
        {"ansi", {RtfAction::DocumentCodePage, 1252}},
        {"mac", {RtfAction::DocumentCodePage, 10000}},
        {"pc", {RtfAction::DocumentCodePage, 437}},
        {"pca", {RtfAction::DocumentCodePage, 850}},
        {"ansicpg", {RtfAction::AnsiCodePage}},
        {"deff", {RtfAction::DefaultFont}},
        {"defchp", {RtfAction::DefaultCharacterFormat}},
        {"fcharset", {RtfAction::FontCharset}},
        {"cpg", {RtfAction::FontCodePage}},
        {"red", {RtfAction::Red}},
        {"green", {RtfAction::Green}},
        {"blue", {RtfAction::Blue}},
        {"fldinst", {RtfAction::FieldInstruction}},
    };
    Table table;
    for (const auto& [word, keyword] : kKeywords)
        table.emplace(word, keyword);
    AddSkippedDestinations(table);
    AddCharacters(table);
    AddUnderlines(table);
    AddParagraphWords(table);
    AddPictureWords(table);
    return table;
}

} // namespace

// Expects the word without its backslash and number, in its exact case, and gives null for a word
// not in the table. The table is built on the first call, which C++ makes thread-safe, and is only
// read afterwards, so the pointer stays good until the program ends.
const RtfKeyword* FindRtfKeyword(std::string_view word)
{
    static const Table table = MakeTable();
    return table.Find(word);
}

// Turns an RTF font charset into a Windows code page number, for example 204 into 1251. A result
// of 0 means that the charset has no entry, as with 1; charset 0 does have one and gives 1252, so
// the two cannot be confused.
int CodePageOfCharset(int charset)
{
    static const std::unordered_map<int, int> kCodePages = {
        {0, 1252},   {2, 1252},   {77, 10000}, {128, 932},  {129, 949},  {130, 1361}, {134, 936},
        {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257},
        {204, 1251}, {222, 874},  {238, 1250}, {254, 437},  {255, 850},
    };
    // Uses find because the map is const and operator[] would insert an entry for an unknown
    // charset.
    const auto it = kCodePages.find(charset);
    return it == kCodePages.end() ? 0 : it->second;
}
