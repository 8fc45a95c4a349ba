// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentPrinting.h"
#include "RtfTextCase.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfText.h"
#include "richtext/RtfWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// Checks that a document written by RtfWriter and read by RtfReader comes back equal.
// RoundTripCases builds the documents, with Format and Runs as helpers, and the parameterized
// RoundTrip suite sends each through the writer, once to compare models and once to check that the
// output is seven-bit. The tests after it cover the plain-text form, the handling of line ends,
// and the rule that a document's runs don't depend on the pieces it was built from.
const RgbColor kBlack{0, 0, 0};
const RgbColor kSearchGreen{25, 255, 25};
const RgbColor kWhite{255, 255, 255};

// Starts from the default format and lets the callback change some fields, so that a format can be
// written inline in the case list. The callback must not be empty, since calling an empty
// std::function throws.
CharacterFormat Format(const std::function<void(CharacterFormat&)>& set)
{
    CharacterFormat format;
    set(format);
    return format;
}

// Appends the pieces in order to one document. A newline inside a text starts a new paragraph, and
// neighbours with equal formats end up as one run, so the pairs given here need not match the runs
// stored.
RichTextDocument Runs(std::initializer_list<std::pair<QString, CharacterFormat>> runs)
{
    RichTextDocument document;
    for (const auto& [text, format] : runs)
        document.AppendText(text, format);
    return document;
}

// The name labels the case in the test output; googletest wants such names unique and made of
// letters, digits and underscores.
struct RoundTripCase {
    const char* name;
    RichTextDocument document;
};

std::vector<RoundTripCase> RoundTripCases()
{
    const CharacterFormat plain;
    // Shared by several cases. The 25 half points are 12.5 pt, a size that whole points could not
    // carry.
    const CharacterFormat arial = Format([](CharacterFormat& f) {
        f.face = "Arial";
        f.halfPoints = 25;
    });
    // Many rows aim at spots where text could be taken for RTF. A blank or digit at the start of a
    // run would be swallowed as the delimiter or number of the control word before it, as with "
    // 12 digits". Braces, backslashes and words such as \par must come back as text. Lone
    // surrogates have to survive as single 16-bit units, not as replacement characters.
    return {
        {"empty", RichTextDocument()},
        {"one_word", RichTextDocument::FromPlainText(u"Hello")},
        {"only_newlines", RichTextDocument::FromPlainText(u"\n\n\n")},
        {"empty_paragraphs_around_text", RichTextDocument::FromPlainText(u"\n\nmiddle\n\n")},
        {"very_long_line", RichTextDocument::FromPlainText(QString(200000, u'x') + u"end"_qs)},
        {"every_escape",
         RichTextDocument::FromPlainText(u"back\\slash {braces} }{ \\par \\u65? {\\rtf1 ; tab\there\u2028line")},
        {"leading_and_trailing_blanks", Runs({{"  two blanks ", arial}, {" 12 digits", plain}, {" ", arial}})},
        {"outside_ascii",
         RichTextDocument::FromPlainText(u"caf\u00e9 \u00fc\u00df \u20ac \u65e5\u672c\u8a9e \ud55c\uad6d\uc5b4 "
                                         u"\u00e92 \u00b23 \u00a0nbsp \u00adsoft \u2011 \u007f \u0001 \ufffd \uffff")},
        {"outside_bmp", RichTextDocument::FromPlainText(u"smile \U0001F600 clef \U0001D11E end\U00010000")},
        {"lone_surrogates", RichTextDocument::FromPlainText(u"a"_qs + QChar(0xD800) + u"b"_qs + QChar(0xDC00))},
        {"each_format",
         Runs({{"face", Format([](CharacterFormat& f) { f.face = "Courier New"; })},
               {"size", Format([](CharacterFormat& f) { f.halfPoints = 21; })},
               {"bold", Format([](CharacterFormat& f) { f.bold = true; })},
               {"italic", Format([](CharacterFormat& f) { f.italic = true; })},
               {"underline", Format([](CharacterFormat& f) { f.underline = true; })},
               {"strike", Format([](CharacterFormat& f) { f.strikeOut = true; })},
               {"red", Format([](CharacterFormat& f) {
                    f.textColor = RgbColor{255, 0, 0};
                })},
               {"on blue", Format([](CharacterFormat& f) {
                    f.backgroundColor = RgbColor{0, 0, 255};
                })},
               {"superscript", Format([](CharacterFormat& f) { f.vertical = VerticalPlace::Superscript; })},
               {"subscript", Format([](CharacterFormat& f) { f.vertical = VerticalPlace::Subscript; })},
               {"raised", Format([](CharacterFormat& f) { f.baselineShift = 5; })},
               {"lowered", Format([](CharacterFormat& f) { f.baselineShift = -7; })},
               {"plain", plain}})},
        {"headings",
         [] {
             RichTextDocument document = RichTextDocument::FromPlainText(u"Title\nbody\nSection");
             ParagraphFormat heading;
             // Just "Section", the last paragraph, becomes a heading, at the highest level
             // allowed; the two paragraphs before it must come back without one.
             heading.headingLevel = kMaxHeadingLevel;
             document.SetLastParagraphFormat(heading);
             return document;
         }()},
        {"default_font",
         [&] {
             RichTextDocument document = Runs({{"default ", plain}, {"own", arial}});
             // The first run names no font and must still name none after reading, although the
             // document now has a default; the second keeps its own face and size.
             document.SetDefaultFont(DocumentFont{"Liberation Serif", 22});
             return document;
         }()},
        {"default_face_also_named",
         [&] {
             RichTextDocument document = Runs({{"default ", plain}, {"named", arial}});
             // The default has the same face as the second run. That run must still name Arial
             // itself afterwards, and the first must not pick the name up.
             document.SetDefaultFont(DocumentFont{"Arial", 0});
             return document;
         }()},
        {"all_formats_at_once",
         Runs({{"all", Format([](CharacterFormat& f) {
                    // The values are given by position, so they depend on the order in which
                    // CharacterFormat declares its fields.
                    f = CharacterFormat{
                        "Times New Roman",     48, true, true, true, true, RgbColor{1, 2, 3}, RgbColor{4, 5, 6},
                        "https://all.example/"};
                })}})},
        {"search_highlight",
         Runs({{"before ", arial},
               {"word", Format([&](CharacterFormat& f) {
                    // Starts from the format of the neighbouring runs, so the highlighted word
                    // differs from them in its colours alone.
                    f = arial;
                    f.textColor = kBlack;
                    f.backgroundColor = kSearchGreen;
                })},
               {" after", arial}})},
        {"coloured_on_white", Runs({{"chosen colour", Format([](CharacterFormat& f) {
                                         f.textColor = RgbColor{200, 10, 90};
                                         // White is a chosen background here and must not be
                                         // dropped as if none had been set.
                                         f.backgroundColor = kWhite;
                                     })}})},
        {"faces_needing_escapes",
         Runs({{"a", Format([](CharacterFormat& f) { f.face = u"\uff2d\uff33 \u660e\u671d"_qs; })},
               {"b", Format([](CharacterFormat& f) { f.face = "Semi;colon \\ {brace}"; })},
               {"c", Format([](CharacterFormat& f) { f.face = " Leading blank"; })}})},
        {"links",
         Runs({{"see ", plain},
               {"the shop", Format([](CharacterFormat& f) { f.link = "https://a.example/?q=\"x\"&p=C:\\dir {b}"; })},
               {" or ", plain},
               {"mail", Format([](CharacterFormat& f) {
                    f.link = "mailto:u@a.example";
                    f.bold = true;
                })},
               {u"\u65e5\u672c"_qs, Format([](CharacterFormat& f) { f.link = u"https://\u4f8b.jp/\u65e5"_qs; })}})},
        {"formats_across_paragraphs",
         [] {
             // The bold format has to hold across the paragraph break inside the run, and must
             // have ended when the third paragraph begins with its tab.
             RichTextDocument document =
                 Runs({{"bold\nstill bold", Format([](CharacterFormat& f) { f.bold = true; })}});
             document.AppendParagraph();
             document.AppendText(u"\tindented", CharacterFormat{});
             return document;
         }()},
    };
}

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, ReaderGivesBackWhatTheWriterWrote)
{
    const RichTextDocument& document = GetParam().document;
    const std::string rtf = RtfWriter::Write(document);
    // The RTF shown on failure is cut at 2000 bytes, because the case with the very long line
    // writes more than 200000.
    EXPECT_EQ(RtfReader::Read(rtf), document) << rtf.substr(0, 2000);
}

TEST_P(RoundTrip, WriterEmitsSevenBitText)
{
    const std::string rtf = RtfWriter::Write(GetParam().document);
    // Where char is signed, bytes from 0x80 up are negative and would pass the comparison; the
    // cast makes it count.
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
}

INSTANTIATE_TEST_SUITE_P(Bodies, RoundTrip, ::testing::ValuesIn(RoundTripCases()),
                         CaseName<::testing::TestParamInfo<RoundTripCase>>);

TEST(PlainText, ShowsBreaksAndSpacesAsTheEditorDoes)
{
    // A tab stays a tab, the line separator becomes a newline just like a paragraph end, and the
    // no-break space becomes a blank.
    RichTextDocument document = RichTextDocument::FromPlainText(u"one\ttab\u2028line\u00a0nbsp");
    document.AppendParagraph();
    document.AppendText(u"second", CharacterFormat{});
    EXPECT_EQ(document.PlainText(), u"one\ttab\nline nbsp\nsecond");
}

// These samples hold none of the characters that plain text replaces, so they must come back
// exactly. "trailing\n" matters most: the reader takes a last paragraph mark as the end of the
// text, so the writer has to keep the empty paragraph after it.
TEST(PlainText, OfAPlainTextBodyIsThatText)
{
    for (const QString& text :
         {u""_qs, u"x"_qs, u"a\nb"_qs, u"trailing\n"_qs, u"\n"_qs, u"\t{}\\ \u00e9 \U0001F600"_qs})
        EXPECT_EQ(PlainTextOfRtf(RtfFromPlainText(text)), text) << text.toStdString();
}

TEST(PlainText, CarriageReturnsOfAPlainTextBecomeParagraphs)
{
    // The pair \r\n counts as one break, so three breaks separate the four letters.
    EXPECT_EQ(PlainTextOfRtf(RtfFromPlainText(u"a\r\nb\rc\u2029d")), u"a\nb\nc\nd");
}

TEST(RichTextDocument, StaysCanonicalWhateverPiecesItIsBuiltFrom)
{
    const CharacterFormat bold = Format([](CharacterFormat& f) { f.bold = true; });
    RichTextDocument pieces;
    pieces.AppendText(u"ab", bold);
    // An empty piece in another format must leave no run behind, or "ab" and "c" could not join
    // into one.
    pieces.AppendText(u"", CharacterFormat{});
    pieces.AppendText(u"c", bold);
    pieces.AppendText(u"\n", bold);
    EXPECT_EQ(pieces, Runs({{"abc\n", bold}}));
    ASSERT_EQ(pieces.Paragraphs().size(), 2u);
    // The newline was appended in bold, but an empty paragraph stores no run and so keeps no trace
    // of that format.
    EXPECT_TRUE(pieces.Paragraphs()[1].runs.empty());
}

} // namespace
