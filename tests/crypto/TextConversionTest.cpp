// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/TextConversion.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace std::literals;

namespace {

// Checks the conversions between UTF-16 strings and narrow bytes in both directions, the expected
// bytes being UTF-8. A table of cases drives WideToAnsi, and plain tests cover AnsiToWide and the
// BSTR pair. Much turns on the zero character: WideToAnsi, AnsiToWide and BstrToString stop at the
// first one, while StringToBstr keeps it, so text after a NUL is lost on the way back through
// BstrToString.
struct WideCase {
    const char* name;
    QString wide;
    std::string narrow;
};

// The units are copied by count, so a NUL inside the view stays in the string. The cast relies on
// QChar having the size and layout of char16_t. Literals with an embedded NUL need the sv suffix,
// because without it the view would end at the first zero.
QString Utf16(std::u16string_view units)
{
    return QString(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(units.size()));
}

class WideToAnsiTest : public testing::TestWithParam<WideCase> {};

TEST_P(WideToAnsiTest, GivesTheBytesBeforeTheFirstNul) { EXPECT_EQ(WideToAnsi(GetParam().wide), GetParam().narrow); }

INSTANTIATE_TEST_SUITE_P(Texts, WideToAnsiTest,
                         testing::Values(WideCase{"Empty", QString(), ""}, WideCase{"Ascii", Utf16(u"abc"), "abc"},
                                         WideCase{"NulInTheMiddle", Utf16(u"ab\0cd"sv), "ab"},
                                         WideCase{"LeadingNul", Utf16(u"\0cd"sv), ""},
                                         WideCase{"TwoByteCharacter", Utf16(u"\u00E9"), "\xC3\xA9"},
                                         WideCase{"ThreeByteCharacter", Utf16(u"\u20AC"), "\xE2\x82\xAC"},
                                         WideCase{"SurrogatePair", Utf16(u"\U0001F600"), "\xF0\x9F\x98\x80"},
                                         // Nothing in the code page stands for them: they become the default character.
                                         WideCase{"LoneHighSurrogate", Utf16(u"a\xD800z"sv), "a?z"},
                                         WideCase{"LoneLowSurrogate", Utf16(u"a\xDC00z"sv), "a?z"}),
                         [](const testing::TestParamInfo<WideCase>& tested) { return std::string(tested.param.name); });

TEST(AnsiToWideTest, StopsAtTheFirstZeroByte)
{
    EXPECT_EQ(AnsiToWide("ab\0cd"s), Utf16(u"ab"));
    EXPECT_EQ(AnsiToWide("\0cd"s), QString());
    EXPECT_EQ(AnsiToWide(""), QString());
}

TEST(AnsiToWideTest, ReadsMultiByteCharacters)
{
    const QString text = Utf16(u"Gr\u00FC\u00DFe \u20AC \U0001F600");
    EXPECT_EQ(AnsiToWide(WideToAnsi(text)), text);
}

TEST(BstrTest, StringToBstrKeepsEmbeddedNuls)
{
    EXPECT_EQ(StringToBstr(Utf16(u"a\0\u00E9"sv)), "a\0\xC3\xA9"s);
    EXPECT_EQ(StringToBstr(QString()), "");
}

TEST(BstrTest, BstrToStringStopsAtTheFirstNul)
{
    EXPECT_EQ(BstrToString("a\0b"s), Utf16(u"a"));
    EXPECT_EQ(BstrToString(StringToBstr(Utf16(u"x\u00E9\0y"sv))), Utf16(u"x\u00E9"));
    EXPECT_EQ(BstrToString({}), QString());
}

} // namespace
