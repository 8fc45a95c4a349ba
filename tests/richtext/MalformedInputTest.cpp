// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentPrinting.h"
#include "RtfTextCase.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfText.h"
#include "richtext/RtfWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <random>
#include <string>

namespace {

// Feeds the RTF reader broken, oversized and randomly damaged input and checks that a definite
// document still comes out. The Hostile rows are run by the ReadsRtfAsText body in
// RtfReaderTest.cpp, so both must be linked into one test program; Repeat builds the very long
// rows. Two tests look at runs and formats, which plain text can't show. The last test damages the
// fixtures that Seeds loads, using a generator with a fixed seed, and compares models rather than
// RTF bytes.
std::string Repeat(std::string_view piece, std::size_t count)
{
    std::string text;
    text.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// Numbers too large for an int must clamp: the expected U+FFFF and U+0000 are the low 16 bits of
// the largest and smallest 32-bit int. The row with zero bytes passes its length, 16, because a
// std::string made from the pointer alone would end at the first zero; a raw zero is dropped while
// \'00 is kept. In the deep nesting rows the text at the bottom is lost, yet braces must still be
// counted so that "after" lands in the outer group.
INSTANTIATE_TEST_SUITE_P(
    Hostile, ReadsRtfAsText,
    ::testing::Values(
        RtfTextCase{"groups_never_closed", "{\\rtf1 {{{ text", u" text"_qs},
        RtfTextCase{"too_many_closing_braces", "{\\rtf1 a}}}}b", u"a"_qs},
        RtfTextCase{"only_the_keyword", "{\\rtf", u""_qs}, RtfTextCase{"backslash_at_the_end", "{\\rtf1 a\\", u"a"_qs},
        RtfTextCase{"hex_escape_without_digits", "{\\rtf1 a\\'", u"a"_qs},
        RtfTextCase{"hex_escape_with_one_digit", "{\\rtf1 a\\'4", u"a"_qs},
        RtfTextCase{"hex_escape_with_a_bad_digit", "{\\rtf1 a\\'4g}", u"ag"_qs},
        RtfTextCase{"unicode_without_number", "{\\rtf1 a\\u-b}", u"a-b"_qs},
        RtfTextCase{"lead_byte_without_trail_byte", "{\\rtf1\\ansicpg932 \\'82}", u"\ufffd"_qs},
        RtfTextCase{"huge_parameters", "{\\rtf1\\fs99999999999999999999 a\\u99999999999999999 b\\uc2147483647 c}",
                    u"a\uffffc"_qs},
        RtfTextCase{"huge_negative_parameters", "{\\rtf1\\cf-99999999999999 a\\u-99999999999999 ?b}", u"a\u0000b"_qs},
        RtfTextCase{"binary_longer_than_the_input", "{\\rtf1 a\\bin99999999999 bcd}", u"a"_qs},
        RtfTextCase{"binary_of_negative_length", "{\\rtf1 a\\bin-5 b}", u"ab"_qs},
        RtfTextCase{"code_page_that_does_not_exist", "{\\rtf1\\ansicpg65000 caf\\'e9}", u"caf\u00e9"_qs},
        RtfTextCase{"zero_bytes_in_the_text", std::string("{\\rtf1 a\0b\\'00c}", 16), u"ab\u0000c"_qs},
        RtfTextCase{"deep_nesting", "{\\rtf1 " + Repeat("{", 100000) + "deep" + Repeat("}", 100000) + "after}",
                    u"after"_qs},
        RtfTextCase{"deep_nesting_never_closed", "{\\rtf1 a" + Repeat("{\\b ", 100000) + "deep", u"a"_qs},
        RtfTextCase{"endless_control_word", "{\\rtf1 \\" + Repeat("a", 100000) + " x}", u"x"_qs},
        RtfTextCase{"endless_parameter", "{\\rtf1 \\fs" + Repeat("9", 100000) + " x}", u"x"_qs},
        RtfTextCase{"font_table_without_end", "{\\rtf1{\\fonttbl{\\f0 Arial", u""_qs},
        RtfTextCase{"colour_table_junk", "{\\rtf1{\\colortbl;\\red999\\green-5;\\'3b\\u59?;}\\cf1 x}", u"x"_qs}),
    CaseName<::testing::TestParamInfo<RtfTextCase>>);

// The counterpart of the deep nesting rows: 150 levels must lie within the reader's depth limit,
// 100000 beyond it. No text stands between the groups, so a single bold run results.
TEST(MalformedInput, NestingThatRealDocumentsUseIsRead)
{
    const RichTextDocument document =
        RtfReader::Read("{\\rtf1 " + Repeat("{\\b ", 150) + "deep" + Repeat("}", 150) + "}");
    ASSERT_EQ(document.Paragraphs().front().runs.size(), 1u);
    EXPECT_EQ(document.Paragraphs().front().runs.front().text, u"deep");
    EXPECT_TRUE(document.Paragraphs().front().runs.front().format.bold);
}

// The huge font number is declared in the font table and so resolves to its face. The colour
// numbers have no table entry, one lying above the table and one below it, and leave the optional
// colours empty.
TEST(MalformedInput, HugeColourAndFontNumbersAreReadAsDefaults)
{
    const RichTextDocument document = RtfReader::Read(
        "{\\rtf1{\\fonttbl{\\f2147483647 Big;}}{\\colortbl;\\red1;}\\f2147483647\\cf2147483647\\highlight-1 x}");
    const CharacterFormat& format = document.Paragraphs().front().runs.front().format;
    EXPECT_EQ(format.face, u"Big");
    EXPECT_FALSE(format.textColor.has_value());
    EXPECT_FALSE(format.backgroundColor.has_value());
}

// A missing folder gives an empty list and an unreadable file is passed over, so the caller has to
// check that something was loaded.
std::vector<std::string> Seeds()
{
    std::vector<std::string> seeds;
    const QDir folder(QStringLiteral(QUILLSAFE_TEST_DATA "/rtf"));
    for (const QString& name : folder.entryList(QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            seeds.push_back(file.readAll().toStdString());
    }
    return seeds;
}

// A small, reproducible stand-in for the fuzz target: damaged copies of the
// fixtures must read without a fault, and what they read as must survive the
// writer and the reader unchanged.
TEST(MalformedInput, DamagedFixturesReadAndRoundTrip)
{
    const std::vector<std::string> seeds = Seeds();
    // The modulo by seeds.size() below would divide by zero on an empty list.
    ASSERT_FALSE(seeds.empty());
    std::mt19937 random(20240229);
    const std::string_view pieces[] = {"{", "}", "\\", "\\'", "\\u", "\\par", "\\bin3 ", "\\*", "\\upr", "\\ud", ";"};
    for (int round = 0; round < 3000; ++round) {
        std::string rtf = seeds[random() % seeds.size()];
        // Between one and eight damages are applied, and erasing may use up the text early; the
        // check for empty keeps the modulo by rtf.size() valid.
        for (int damage = 1 + int(random() % 8); damage > 0 && !rtf.empty(); --damage) {
            const std::size_t at = random() % rtf.size();
            switch (random() % 3) {
            // A count that reaches past the end is cut by erase, so 16 bytes asked for at position
            // 10 of 12 remove two.
            case 0: rtf.erase(at, 1 + random() % 16); break;
            case 1: rtf.insert(at, pieces[random() % std::size(pieces)]); break;
            default: rtf[at] = char(random()); break;
            }
        }
        const RichTextDocument document = RtfReader::Read(rtf);
        ASSERT_EQ(RtfReader::Read(RtfWriter::Write(document)), document) << rtf;
    }
}

} // namespace
