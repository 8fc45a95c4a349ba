// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/TextEncoding.h"

#include "QStringPrinter.h"
#include "crypto/PasswordDigest.h"
#include "crypto/UnknownCodePage.h"
#include "crypto/UnrepresentableCharacter.h"

#include <gtest/gtest.h>

using namespace std::literals;

namespace {

// Checks that a named code page turns text into its exact bytes and back, and what happens to text
// or bytes it has no place for. The table cases run Encode, Decode and Reads over one pair of text
// and bytes. The plain tests cover the strict routes, which throw, and the lenient ones, which put
// a question mark or U+FFFD in the gap. The last test ties the encoding to DigestText, whose
// result depends on the bytes of the chosen code page.
struct EncodingCase {
    const char* name;
    const char* codePage;
    QString text;
    std::string bytes;
};

class TextEncodingRoundTrip : public testing::TestWithParam<EncodingCase> {};

TEST_P(TextEncodingRoundTrip, EncodesToTheCodePagesBytesAndBack)
{
    const TextEncoding encoding = TextEncoding::Named(GetParam().codePage);
    EXPECT_EQ(encoding.Encode(GetParam().text), GetParam().bytes);
    EXPECT_EQ(encoding.Decode(GetParam().bytes), GetParam().text);
    EXPECT_TRUE(encoding.Reads(GetParam().bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextEncodingRoundTrip,
    testing::Values(EncodingCase{"Ascii", "CP932", "a\\b~{}", "a\\b~{}"},
                    EncodingCase{"Latin", "Windows-1252", QStringLiteral("Caf\u00E9 \u20AC"), "Caf\xE9 \x80"},
                    // the second byte of U+8868 is the byte of a backslash
                    EncodingCase{"DoubleByte", "cp932", QStringLiteral("\u8868\u65E5"), "\x95\x5C\x93\xFA"},
                    EncodingCase{"Utf8", "utf-8", QStringLiteral("\u00E9\u8868"), "\xC3\xA9\xE8\xA1\xA8"}),
    [](const testing::TestParamInfo<EncodingCase>& tested) { return std::string(tested.param.name); });

TEST(TextEncodingTest, UnknownOrNonAnsiCodePagesAreRefusedWithAReason)
{
    EXPECT_THROW(TextEncoding::Named("CP99999"), UnknownCodePage);
    EXPECT_THROW(TextEncoding::Named(""), UnknownCodePage);
    // Caught by hand, as EXPECT_THROW checks the type alone and the message must also give the
    // reason.
    try {
        TextEncoding::Named("UTF-16");
        FAIL() << "UTF-16 does not keep ASCII as it is";
    } catch (const UnknownCodePage& error) {
        EXPECT_NE(std::string(error.what()).find("ASCII"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(TextEncoding::Named("utf8").IsUtf8());
    EXPECT_TRUE(TextEncoding().IsUtf8());
}

TEST(TextEncodingTest, UnrepresentableCharacterIsRefusedNotReplaced)
{
    const TextEncoding latin = TextEncoding::Named("Windows-1252");
    // Two characters here are outside Windows-1252, and Encode reports the first. U+1F600 is two
    // UTF-16 units but counts as one character: FirstUnrepresentable returns the whole pair, and
    // the replaced text has a single question mark for it.
    const QString text = QStringLiteral("a\u2713b\U0001F600");
    try {
        latin.Encode(text);
        FAIL() << "a check mark is no character of Windows-1252";
    } catch (const UnrepresentableCharacter& error) {
        EXPECT_EQ(error.character(), QStringLiteral("\u2713"));
        EXPECT_NE(std::string(error.what()).find("Windows-1252"), std::string::npos);
    }
    EXPECT_EQ(latin.FirstUnrepresentable(QStringLiteral("ab\U0001F600")), QStringLiteral("\U0001F600"));
    EXPECT_EQ(latin.FirstUnrepresentable(QStringLiteral("caf\u00E9")), QString());
    EXPECT_EQ(latin.WithUnrepresentableReplaced(text), "a?b?");
}

TEST(TextEncodingTest, DecodingStopsAtZeroAndMarksStrayBytes)
{
    const TextEncoding latin = TextEncoding::Named("Windows-1252");
    // Byte 81 has no character in Windows-1252, so it becomes U+FFFD and decoding goes on to the
    // z, then ends at the zero byte. Reads answers false to the same stray byte.
    EXPECT_EQ(latin.Decode("a\x81z\0tail"sv), QStringLiteral("a\uFFFDz"));
    EXPECT_FALSE(latin.Reads("a\x81"));
    EXPECT_FALSE(TextEncoding::Named("CP932").Reads("\x82")) << "a lead byte without its trail";
    EXPECT_FALSE(TextEncoding::Utf8().Reads("caf\xE9"));
}

// The reference digests are SHA-512 and Base64 of the code pages' bytes, made by another program.
TEST(TextEncodingTest, DigestHashesTheTextInTheGivenCodePage)
{
    // The accented letter is one byte in Windows-1252 and two in UTF-8, so hashing the wrong
    // encoding cannot match. The 64 digest bytes make 88 Base64 characters, with a newline after
    // the 72nd and another at the end.
    EXPECT_EQ(DigestText(QStringLiteral("caf\u00E9"), TextEncoding::Named("Windows-1252")),
              "t+U+3LAOtY1w/aYFTcY62tAyjh7GIJsvuplhtqB/wvLblDGADRhaeTOXOe6m04rMSbag4w2w\nCJe8HqmItkuMSg==\n");
    EXPECT_EQ(DigestText(QStringLiteral("\u30D1\u30B9"), TextEncoding::Named("CP932")),
              "IBskF/FsGfhRDJ8RzeZ28kitlIRaGCKR0V6/gwTdxMD9EuNZjfC15VJjuM0dLNel2s/tJks+\nUEZrVMyiTCtcZw==\n");
}

} // namespace
