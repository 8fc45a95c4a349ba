// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentPrinting.h"
#include "RtfTextCase.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs one RTF snippet through PlainTextOfRtf and compares the result with the expected text; the
// rows come from the Snippets suite below and from the Hostile suite in MalformedInputTest.cpp.
// The tests after the table read whole documents with RtfReader::Read and check what plain text
// can't show: character formats, the default font, the end of formats with their group, and links.
// Many of them use FirstFormat, which returns the format of the first run.
TEST_P(ReadsRtfAsText, AsTheWriterOfTheRtfMeantIt)
{
    EXPECT_EQ(PlainTextOfRtf(GetParam().rtf), GetParam().plainText) << GetParam().rtf;
}

INSTANTIATE_TEST_SUITE_P(
    Snippets, ReadsRtfAsText,
    ::testing::Values(
        RtfTextCase{"code_page_1252", R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'80 \'85})", u"caf\u00e9 \u20ac \u2026"_qs},
        RtfTextCase{"code_page_1252_by_default", R"({\rtf1 caf\'e9})", u"caf\u00e9"_qs},
        RtfTextCase{"raw_bytes_in_code_page", "{\\rtf1\\ansi\\ansicpg1251 \xcf\xf0\xe8}", u"\u041f\u0440\u0438"_qs},
        RtfTextCase{"double_byte_code_page", R"({\rtf1\ansi\ansicpg932 \'82\'a0\'83e\'83X\'83g})",
                    u"\u3042\u30c6\u30b9\u30c8"_qs},
        RtfTextCase{"double_byte_with_escaped_trail_byte", R"({\rtf1\ansi\ansicpg932 \'83\\})", u"\u30bd"_qs},
        RtfTextCase{"charset_of_the_font",
                    R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset136 MingLiU;}}\f1\'a4\'a4\f0\'e9})",
                    u"\u4e2d\u00e9"_qs},
        RtfTextCase{"charset_of_the_default_font", R"({\rtf1\ansi\deff0{\fonttbl{\f0\fcharset204 Arial Cyr;}}\'c0})",
                    u"\u0410"_qs},
        RtfTextCase{"mac_code_page", R"({\rtf1\mac caf\'8e})", u"caf\u00e9"_qs},
        RtfTextCase{"invalid_bytes_become_replacement", R"({\rtf1\ansi\ansicpg932 \'82})", u"\ufffd"_qs},
        RtfTextCase{"unicode_with_fallback", R"({\rtf1\uc1 caf\u233e})", u"caf\u00e9"_qs},
        RtfTextCase{"unicode_with_two_fallback_bytes", R"({\rtf1\uc2\u26085\'93\'fa!})", u"\u65e5!"_qs},
        RtfTextCase{"unicode_without_fallback", R"({\rtf1\uc0\u26085\u26412 x})", u"\u65e5\u672cx"_qs},
        RtfTextCase{"unicode_fallback_ends_with_group", R"({\rtf1\uc3{\u233}x})", u"\u00e9x"_qs},
        RtfTextCase{"unicode_fallback_count_is_per_group", R"({\rtf1{\uc2 \u233ab}\u233ab})", u"\u00e9\u00e9b"_qs},
        RtfTextCase{"unicode_run_longer_than_a_batch",
                    "{\\rtf1 " +
                        [] {
                            std::string run;
                            for (int i = 0; i < 100; ++i)
                                run += "\\u26085?";
                            return run;
                        }()
                        + "}",
                    QString(100, QChar(0x65e5))},
        RtfTextCase{"unicode_run_ending_in_a_long_number", R"({\rtf1\uc0\u26085\u1234567 x})",
                    u"\u65e5"_qs + QChar(char16_t(1234567 & 0xFFFF)) + u"x"_qs},
        RtfTextCase{"unicode_run_ending_in_letters", R"({\rtf1\uc0\u26085\u12ab\u26085\upr})",
                    u"\u65e5\u000cab\u65e5"_qs},
        RtfTextCase{"negative_unicode_and_surrogates", R"({\rtf1\u-10179?\u-8704? \u65533?})", u"\U0001F600 \ufffd"_qs},
        RtfTextCase{"starred_destination_skipped", R"({\rtf1 a{\*\unknown b{c}d}e})", u"ae"_qs},
        RtfTextCase{"unknown_words_ignored", R"({\rtf1 a\unknownword42 b{\alsounknown c}})", u"abc"_qs},
        RtfTextCase{
            "known_destinations_skipped_pictures_and_objects_kept",
            R"({\rtf1{\stylesheet{\s0 Normal;}}{\info{\title T}}{\pict 0102}{\header h}{\footnote f}{\object{\objdata 00}}a})",
            u"\ufffc\ufffca"_qs},
        RtfTextCase{"binary_data_is_picture_data", "{\\rtf1{\\pict\\bin5 }{\\'}x}y}", u"\ufffcy"_qs},
        RtfTextCase{"field_result_kept_instruction_skipped",
                    R"({\rtf1{\field{\*\fldinst{HYPERLINK "http://x.example/"}}{\fldrslt{\ul link}}} after})",
                    u"link after"_qs},
        RtfTextCase{"ansi_and_unicode_pair", R"({\rtf1{\upr{ansi}{\*\ud{\u1071?}}}})", u"\u042f"_qs},
        RtfTextCase{"hidden_text_left_out", R"({\rtf1 a{\v hidden}b\v c\v0 d})", u"abd"_qs},
        RtfTextCase{"tab_line_par", R"({\rtf1 a\tab b\line c\par d\pard\plain e})", u"a\tb\nc\nde"_qs},
        RtfTextCase{"backslash_newline_is_par", "{\\rtf1 a\\\nb\\\r\nc}", u"a\nb\nc"_qs},
        RtfTextCase{"line_ends_in_the_rtf_are_no_text", "{\\rtf1 a\r\nb\nc\rd}", u"abcd"_qs},
        RtfTextCase{"last_paragraph_mark_ends_the_text", R"({\rtf1 a\par})", u"a"_qs},
        RtfTextCase{"two_paragraph_marks_leave_an_empty_line", R"({\rtf1 a\par\par})", u"a\n"_qs},
        RtfTextCase{"symbols", R"({\rtf1 \~\-\_\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
                    u" \u00ad\u2011\u2014\u2013\u2022\u2018\u2019\u201c\u201d"_qs},
        RtfTextCase{"text_after_the_document_ignored", R"({\rtf1 inside}outside)", u"inside"_qs},
        RtfTextCase{"not_rtf_utf8", "caf\xc3\xa9\nline", u"caf\u00e9\nline"_qs},
        RtfTextCase{"not_rtf_windows_1252", "caf\xe9\r\nline", u"caf\u00e9\nline"_qs},
        RtfTextCase{"rtf_keyword_not_at_start", " {\\rtf1 x}", u" {\\rtf1 x}"_qs},
        RtfTextCase{"empty_body", "", u""_qs}),
    CaseName<::testing::TestParamInfo<RtfTextCase>>);

// Gives the default format when the first paragraph has no run. The format is returned by value
// because the document it belongs to ends with this function.
CharacterFormat FirstFormat(const std::string& rtf)
{
    const RichTextDocument document = RtfReader::Read(rtf);
    if (document.Paragraphs().front().runs.empty())
        return {};
    return document.Paragraphs().front().runs.front().format;
}

TEST(RtfReader, ReadsCharacterFormats)
{
    // The group is left open so that each check can append its own body and closing brace. The
    // colour table starts with an empty entry, so number 0 means no colour, 1 is 10, 20, 30 and 2
    // is 25, 255, 25.
    const std::string tables =
        R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fnil Courier New;}}{\colortbl;\red10\green20\blue30;\red25\green255\blue25;})";
    const CharacterFormat format = FirstFormat(tables + R"(\f1\fs21\b\i\ul\strike\cf1\highlight2 x})");
    EXPECT_EQ(format.face, u"Courier New");
    EXPECT_EQ(format.halfPoints, 21);
    EXPECT_TRUE(format.bold && format.italic && format.underline && format.strikeOut);
    EXPECT_EQ(format.textColor, (RgbColor{10, 20, 30}));
    EXPECT_EQ(format.backgroundColor, (RgbColor{25, 255, 25}));

    // \cb sets the same background as \highlight does.
    EXPECT_EQ(FirstFormat(tables + R"(\cb2 x})").backgroundColor, (RgbColor{25, 255, 25}));
    // \plain has to reset the background colour too, not just face and weight.
    EXPECT_EQ(FirstFormat(tables + R"(\f1\b\cf1\cb2\plain x})"), CharacterFormat{});
    // Each format is switched on and off again. For the colours, off means number 0, the empty
    // first entry of the table.
    EXPECT_EQ(FirstFormat(tables + R"(\b\b0\i\i0\ul\ulnone\strike\strike0\cf1\cf0\highlight2\highlight0 x})"),
              CharacterFormat{});
    EXPECT_TRUE(FirstFormat(tables + R"(\uldb x})").underline);
    EXPECT_FALSE(FirstFormat(tables + R"(\ulc1 x})").underline);
    // The bold ends with its group before any text was read in it.
    EXPECT_EQ(FirstFormat(tables + R"({\b}x})"), CharacterFormat{});
    // Numbers missing from the tables leave face and colour unset instead of falling back to
    // another entry.
    EXPECT_EQ(FirstFormat(tables + R"(\f7\cf9 x})"), CharacterFormat{});
}

TEST(RtfReader, ReadsRaisedAndLoweredText)
{
    const std::string start = R"({\rtf1 )";
    EXPECT_EQ(FirstFormat(start + R"(\super x})").vertical, VerticalPlace::Superscript);
    EXPECT_EQ(FirstFormat(start + R"(\sub x})").vertical, VerticalPlace::Subscript);
    EXPECT_EQ(FirstFormat(start + R"(\super\nosupersub x})").vertical, VerticalPlace::Normal);
    EXPECT_EQ(FirstFormat(start + R"(\up4 x})").baselineShift, 4);
    EXPECT_EQ(FirstFormat(start + R"(\dn3 x})").baselineShift, -3);
    EXPECT_EQ(FirstFormat(start + R"(\up x})").baselineShift, 6);
    // The shift is limited to kMaxHalfPoints in both directions of size, and the sign of \dn is
    // kept.
    EXPECT_EQ(FirstFormat(start + R"(\dn99999 x})").baselineShift, -kMaxHalfPoints);
    EXPECT_EQ(FirstFormat(start + R"(\super\up4\plain x})"), CharacterFormat{});
}

// \deff names the font of text that names none, \defchp its size; \plain
// returns to them. Without \deff, or naming a font not in the table, there is none.
TEST(RtfReader, ReadsTheDocumentsDefaultFont)
{
    const std::string fonts = R"({\fonttbl{\f0 Arial;}{\f1 Courier New;}})";
    // \deff1 comes before the font table, so the number can be turned into a face just after the
    // table has been read. The size comes separately, from \defchp.
    const RichTextDocument document = RtfReader::Read(R"({\rtf1\deff1)" + fonts + R"({\*\defchp\fs22}\f0 a\plain b})");
    EXPECT_EQ(document.DefaultFont(), (DocumentFont{"Courier New", 22}));
    ASSERT_EQ(document.Paragraphs().front().runs.size(), 2u);
    EXPECT_EQ(document.Paragraphs().front().runs[0].format.face, u"Arial");
    // After \plain the run names no font, rather than Courier New: the default is kept once for
    // the document and not copied into the runs.
    EXPECT_EQ(document.Paragraphs().front().runs[1].format, CharacterFormat{});

    EXPECT_EQ(RtfReader::Read(R"({\rtf1)" + fonts + "a}").DefaultFont(), DocumentFont{});
    EXPECT_EQ(RtfReader::Read(R"({\rtf1\deff5)" + fonts + "a}").DefaultFont(), DocumentFont{});
    // Our own earlier bodies named their first face by \deff0 without meaning it.
    EXPECT_EQ(RtfReader::Read("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n" + fonts + "a {\\f1 b}}").DefaultFont(),
              DocumentFont{});
}

TEST(RtfReader, FormatsEndWithTheirGroup)
{
    const RichTextDocument document = RtfReader::Read(R"({\rtf1 a{\b b{\i c}d}e})");
    // A reference into the document, which must stay a named variable for as long as the runs are
    // used.
    const std::vector<TextRun>& runs = document.Paragraphs().front().runs;
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_FALSE(runs[0].format.bold);
    EXPECT_TRUE(runs[1].format.bold && !runs[1].format.italic);
    EXPECT_TRUE(runs[2].format.bold && runs[2].format.italic);
    // Closing the inner group returns to the bold of the outer one, not to the default; "d"
    // therefore forms a run of its own, separate from "c" and "e".
    EXPECT_TRUE(runs[3].format.bold && !runs[3].format.italic);
    EXPECT_EQ(runs[4].format, CharacterFormat{});
}

// The result of a HYPERLINK field links to its address; other fields, and
// links to places inside a document, keep their result as plain text.
TEST(RtfReader, LinksTheResultOfAHyperlinkField)
{
    // Backslashes are escaped twice, once for RTF and once inside the field instruction: four in
    // the snippet become two in the instruction and one in the address. An address without quotes
    // ends at the blank, and the tip after \o is not part of it. The instruction may be spread
    // over several groups and its keyword may be in small letters. An empty string means that no
    // link is expected.
    const std::pair<const char*, QString> cases[] = {
        {R"({\rtf1{\field{\*\fldinst{HYPERLINK "https://a.example/x y"}}{\fldrslt{\ul r}}}})", "https://a.example/x y"},
        {R"({\rtf1{\field{\*\fldinst HYPERLINK https://a.example/ \\o "tip"}{\fldrslt r}}})", "https://a.example/"},
        {R"({\rtf1{\field{\*\fldinst {\f0  HYPERLINK }{"C:\\\\dir\\\\q\\"d"}}{\fldrslt r}}})", "C:\\dir\\q\"d"},
        {R"({\rtf1{\field{\*\fldinst{ hyperlink "mailto:u@a.example"}}{\fldrslt r}}})", "mailto:u@a.example"},
        {R"({\rtf1{\field{\*\fldinst{HYPERLINK \\l "mark"}}{\fldrslt r}}})", ""},
        {R"({\rtf1{\field{\*\fldinst{PAGE}}{\fldrslt r}}})", ""},
        {R"({\rtf1{\field{\*\fldinst{HYPERLINK}}{\fldrslt r}}})", ""},
    };
    for (const auto& [rtf, link] : cases) {
        const RichTextDocument document = RtfReader::Read(rtf);
        // The field instruction must never leak into the text, whether or not it gives a link.
        EXPECT_EQ(document.PlainText(), u"r") << rtf;
        EXPECT_EQ(FirstFormat(rtf).link, link) << rtf;
    }
    const RichTextDocument after =
        RtfReader::Read(R"({\rtf1{\field{\*\fldinst{HYPERLINK "h"}}{\fldrslt{link}}} after})");
    // The link has to end with the field: if it ran on, " after" would share its format and join
    // the first run.
    ASSERT_EQ(after.Paragraphs().front().runs.size(), 2u);
    EXPECT_TRUE(after.Paragraphs().front().runs[1].format.link.isEmpty());
}

} // namespace
