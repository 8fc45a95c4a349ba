// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/PasswordKey.h"

#include "crypto/CipherError.h"
#include "crypto/HexCodec.h"
#include "RandomText.h"
#include "ReferenceChains.h"
#include "ShippedKeyStrings.h"
#include "QStringPrinter.h"

#include <cryptopp/cryptlib.h>
#include <gtest/gtest.h>
#include <optional>

using namespace std::literals;

namespace {

// Checks PasswordKey by round trips and the shape of its cipher text, by the exact messages for
// broken cipher text, and by comparing it with the library's filter chains on random, damaged and
// wrongly keyed input. DecipherFailure and Outcome turn exceptions into values that can be
// compared. The fixtures build a const key anew for each test, so no test depends on another, and
// random input comes from fixed seeds, so a failing round can be repeated.
const std::string LengthError = "StreamTransformationFilter: ciphertext length is not a multiple of block size";
// Both messages are compared word for word with what(), so any rewording fails the tests.
const std::string PaddingError = "StreamTransformationFilter: invalid PKCS #7 block padding found";

// The message of the DecipherError thrown, or nothing when deciphering succeeded.
std::optional<std::string> DecipherFailure(const PasswordKey& key, std::string_view hex)
{
    // The plain text is dropped, as only the failure matters. Any other exception type passes
    // through and fails the calling test.
    try {
        key.DecryptFromHex(hex);
    } catch (const DecipherError& error) {
        return error.what();
    }
    return std::nullopt;
}

class PasswordKeyTest : public testing::Test {
protected:
    const PasswordKey key{ShippedKeyStrings, ShippedDefaultPassword};
};

TEST_F(PasswordKeyTest, CipherTextIsWholePaddedBlocksOfUppercaseHex)
{
    // Sizes on both sides of the 16-byte block boundaries, where the amount of padding jumps.
    for (const std::size_t size : {0, 1, 15, 16, 17, 31, 32, 1000}) {
        SCOPED_TRACE(size);
        const std::string plain(size, 'p');
        const std::string hex = key.EncryptToHex(plain);
        // Padding is added even to whole blocks: 15 bytes give 15 / 16 + 1 = 1 block or 32 digits,
        // 16 bytes give 2 blocks or 64 digits.
        EXPECT_EQ(hex.size(), 32 * (size / 16 + 1));
        EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        EXPECT_EQ(key.DecryptFromHex(hex), plain);
    }
}

TEST_F(PasswordKeyTest, ZeroBytesComeBackWhole)
{
    // The s suffix keeps both NULs in the string; a plain literal would end at the first.
    const std::string plain = "a\0b\0"s;
    EXPECT_EQ(key.DecryptFromHex(key.EncryptToHex(plain)), plain);
}

TEST_F(PasswordKeyTest, SameTextSameCipherTextAndSharedFirstBlock)
{
    const std::string one = key.EncryptToHex("0123456789abcdef and then one");
    const std::string two = key.EncryptToHex("0123456789abcdef and then two");
    EXPECT_EQ(key.EncryptToHex("0123456789abcdef and then one"), one);
    // "0123456789abcdef" fills exactly one block, and key and IV depend on the password alone, so
    // the first 32 digits agree. The texts differ only in the second block.
    EXPECT_EQ(one.substr(0, 32), two.substr(0, 32));
    EXPECT_NE(one.substr(32), two.substr(32));
}

TEST_F(PasswordKeyTest, DeciphersLowerCaseSpacesAndLineBreaks)
{
    const std::string plain = "A title, a body and a password check.";
    std::string loose;
    for (const char digit : key.EncryptToHex(plain)) {
        // The cast to unsigned char keeps the argument within the range tolower is defined for.
        loose += static_cast<char>(std::tolower(static_cast<unsigned char>(digit)));
        loose += loose.size() % 64 == 0 ? "\r\n" : " ";
    }
    EXPECT_EQ(key.DecryptFromHex(loose), plain);
}

TEST_F(PasswordKeyTest, InPlaceVariantsMatchTheOthers)
{
    // 70000 is 4375 whole blocks, so the cipher text carries a full block of padding and grows to
    // 70016 bytes, which the string must make room for in place.
    const std::string plain(70000, 'x');
    std::string data = plain;
    key.EncryptInPlace(data);
    // EncryptInPlace leaves raw bytes, not digits, while DecryptHexInPlace expects digits; the
    // encoding in between joins the two.
    std::string hex = HexEncode(data);
    EXPECT_EQ(hex, key.EncryptToHex(plain));
    key.DecryptHexInPlace(hex);
    EXPECT_EQ(hex, plain);
}

// A cipher text whose last block deciphers to 16 bytes of 0x10, with one byte
// of the block before it flipped by `change`: CBC flips the same bits of the
// same padding byte and nothing else.
std::string WithDamagedPadding(const PasswordKey& key, std::size_t byteOfPadding, char change)
{
    // The text is exactly 16 bytes, so a second block of pure padding follows it. Index 0 to 15
    // therefore falls in the block before the padding and reaches the padding byte at the same
    // place.
    std::string blocks = HexDecode(key.EncryptToHex("sixteen bytes ok"));
    blocks[byteOfPadding] = static_cast<char>(blocks[byteOfPadding] ^ change);
    return HexEncode(blocks);
}

struct BrokenCase {
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    // The text is made inside the test, with the fixture's key.
    std::string (*make)(const PasswordKey& key);
    // Points at one of the two constants above, which outlive the cases.
    const std::string* message;
};

class BrokenCipherTextTest : public testing::TestWithParam<BrokenCase> {
protected:
    const PasswordKey key{ShippedKeyStrings, ShippedDefaultPassword};
};

TEST_P(BrokenCipherTextTest, FailsWithTheLibrarysMessage)
{
    const std::string hex = GetParam().make(key);
    // A decipher that succeeds gives nullopt, which equals no message, so it fails here too.
    EXPECT_EQ(DecipherFailure(key, hex), *GetParam().message);

    std::string data = hex;
    EXPECT_THROW(key.DecryptHexInPlace(data), DecipherError);
    // After a failure the buffer must be empty, so that a caller who handles the exception finds
    // neither digits nor partly deciphered bytes in it.
    EXPECT_TRUE(data.empty());
}

// Empty input counts as a length error although 0 is a multiple of 16, since padded text has at
// least one block. The padding cases turn 0x10 into 0x11, more than a block holds, into 0x00,
// which is never valid, or make the first byte 0x11 while the last still announces 16 equal bytes.
INSTANTIATE_TEST_SUITE_P(
    Texts, BrokenCipherTextTest,
    testing::Values(BrokenCase{"Empty", [](const PasswordKey&) { return std::string(); }, &LengthError},
                    BrokenCase{"NoDigits", [](const PasswordKey&) { return "no digits here"s; }, &LengthError},
                    BrokenCase{"LastTwoDigitsCut",
                               [](const PasswordKey& key) {
                                   // "text" fills one block of 32 digits; without the last two, 15
                                   // bytes remain.
                                   const std::string hex = key.EncryptToHex("text");
                                   return hex.substr(0, hex.size() - 2);
                               },
                               &LengthError},
                    BrokenCase{"OneByteTooMany", [](const PasswordKey& key) { return key.EncryptToHex("text") + "00"; },
                               &LengthError},
                    BrokenCase{"PaddingByteTooLarge",
                               [](const PasswordKey& key) { return WithDamagedPadding(key, 15, 0x01); }, &PaddingError},
                    BrokenCase{"PaddingByteZero",
                               [](const PasswordKey& key) { return WithDamagedPadding(key, 15, 0x10); }, &PaddingError},
                    BrokenCase{"PaddingBytesUnequal",
                               [](const PasswordKey& key) { return WithDamagedPadding(key, 0, 0x01); }, &PaddingError}),
    [](const testing::TestParamInfo<BrokenCase>& tested) { return std::string(tested.param.name); });

TEST(PasswordKeyWrongPasswordTest, AlmostAlwaysFailsWithThePaddingError)
{
    const PasswordKey right(ShippedKeyStrings, QStringLiteral("right"));
    int paddingErrors = 0;
    const int passwords = 200;
    for (int i = 0; i < passwords; ++i) {
        const PasswordKey wrong(ShippedKeyStrings, QStringLiteral("wrong %1").arg(i));
        // The passwords and the text are fixed, so the number of chance passes is the same on
        // every run.
        const std::optional<std::string> failure = DecipherFailure(wrong, right.EncryptToHex("the password check"));
        paddingErrors += failure == PaddingError;
        // The cipher text is whole, so a wrong key can spoil only the padding, never the length.
        EXPECT_NE(failure, LengthError);
    }
    // A wrong key passes the check when its last byte happens to be 0x01 (1 in
    // 256) or longer valid padding: expect one or two passes, never many.
    EXPECT_GE(paddingErrors, passwords - 5);
}

// Against the library's filter chains, under passwords of every kind.
class ReferenceCipherTest : public testing::TestWithParam<QString> {
protected:
    const QString& password() const { return GetParam(); }
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can be used in
    // this initializer.
    const PasswordKey key{ShippedKeyStrings, GetParam()};
};

TEST_P(ReferenceCipherTest, EnciphersAndDeciphersLikeTheFilterChain)
{
    RandomText random(11);
    // Sizes 0 to 99 meet every remainder modulo 16 several times.
    for (std::size_t size = 0; size < 100; ++size) {
        SCOPED_TRACE(size);
        const std::string plain = random.Bytes(size);
        const std::string hex = key.EncryptToHex(plain);
        ASSERT_EQ(hex, ReferenceEncryptToHex(ShippedKeyStrings, password(), plain));
        ASSERT_EQ(key.DecryptFromHex(hex), ReferenceDecryptFromHex(ShippedKeyStrings, password(), hex));
    }
    const std::string large = random.Bytes(1 << 20);
    EXPECT_EQ(key.EncryptToHex(large), ReferenceEncryptToHex(ShippedKeyStrings, password(), large));
}

// Texts of a megabyte and more are deciphered on two threads, split at a block
// boundary; the bytes must be those of the library's single pass, whatever the
// size, and a damaged last block must still fail as it does there.
TEST_F(PasswordKeyTest, LargeTextsDecipherLikeTheSinglePassFilterChain)
{
    RandomText random(14);
    // The first size pads to 16 bytes less than a megabyte, the next two to 16 bytes more, and the
    // random ones reach almost three megabytes. A braced list is evaluated from left to right, so
    // the two draws keep their order.
    for (const std::size_t size : {std::size_t{(1 << 20) - 17}, std::size_t{1 << 20}, std::size_t{(1 << 20) + 1},
                                   (1 << 20) + random.Below(1 << 21), (1 << 20) + random.Below(1 << 21)}) {
        SCOPED_TRACE(size);
        const std::string plain = random.Bytes(size);
        std::string hex = key.EncryptToHex(plain);
        const std::string expected = ReferenceDecryptFromHex(ShippedKeyStrings, ShippedDefaultPassword, hex);
        // Makes sure the reference itself returns the plain text before it serves as the
        // yardstick.
        ASSERT_EQ(expected, plain);
        EXPECT_EQ(key.DecryptFromHex(hex), expected);
        // The digit always changes: "0" becomes "1", anything else becomes "0". That scrambles the
        // whole last block, padding included.
        hex.back() = hex.back() == '0' ? '1' : '0';
        EXPECT_EQ(DecipherFailure(key, hex), PaddingError);
    }
}

// The outcome of a decipher: the plain bytes or the error message.
std::string Outcome(const auto& decipher)
{
    // PasswordKey throws DecipherError and the library chain InvalidCiphertext; both become the
    // same form here, so only the message counts. The prefixes keep plain bytes that happen to
    // read like a message apart from a real error.
    try {
        return "plain: " + decipher();
    } catch (const DecipherError& error) {
        return "error: "s + error.what();
    } catch (const CryptoPP::InvalidCiphertext& error) {
        return "error: "s + error.what();
    }
}

// Applies one random kind of damage to its own copy. The text must not be empty, because Below(0)
// has no valid range; a cipher text always has at least 32 digits.
std::string Damaged(RandomText& random, std::string hex)
{
    const std::size_t at = random.Below(hex.size());
    switch (random.Below(5)) {
    case 0: return hex.erase(at, 1 + random.Below(3));
    // May pick the same digit again, or only change its case. The text then still deciphers, and
    // both sides must agree on that as well.
    case 1: hex[at] = random.From("0123456789ABCDEFabcdef", 1)[0]; return hex;
    case 2: return hex.insert(at, random.Bytes(1 + random.Below(4)));
    // Cuts anywhere, down to nothing when at is 0.
    case 3: return hex.substr(0, at);
    default: return random.Bytes(random.Below(100));
    }
}

TEST_P(ReferenceCipherTest, FailsOrSucceedsLikeTheFilterChainOnDamagedText)
{
    RandomText random(12);
    for (int round = 0; round < 400; ++round) {
        const std::string hex = Damaged(random, key.EncryptToHex(random.Bytes(random.Below(70))));
        ASSERT_EQ(Outcome([&] { return key.DecryptFromHex(hex); }),
                  Outcome([&] { return ReferenceDecryptFromHex(ShippedKeyStrings, password(), hex); }))
            << "round " << round;
    }
}

TEST_P(ReferenceCipherTest, FailsOrSucceedsLikeTheFilterChainUnderAWrongPassword)
{
    RandomText random(13);
    const PasswordKey other(ShippedKeyStrings, password() + u'!');
    for (int round = 0; round < 400; ++round) {
        const std::string hex = other.EncryptToHex(random.Bytes(random.Below(70)));
        // About one wrong key in 256 still finds valid padding; then the meaningless plain bytes
        // of both sides must match too.
        ASSERT_EQ(Outcome([&] { return key.DecryptFromHex(hex); }),
                  Outcome([&] { return ReferenceDecryptFromHex(ShippedKeyStrings, password(), hex); }))
            << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Passwords, ReferenceCipherTest,
                         testing::Values(QString(), ShippedDefaultPassword, ShippedKeyStrings.fileKeyString,
                                         QStringLiteral("pw"), QStringLiteral("\u00E9t\u00E9 \u20AC")));

} // namespace
