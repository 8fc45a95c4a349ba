// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/DecipheredDigest.h"

#include "crypto/PasswordKey.h"
#include "RandomText.h"
#include "ShippedKeyStrings.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

class DecipheredDigestTest : public testing::Test {
protected:
    // The digest of `hex` taken in pieces of random sizes (up to `largest`).
    std::optional<DecipheredDigest::Digest> InPieces(std::string_view hex, std::size_t largest)
    {
        const auto digest = key.DigestOfDeciphered();
        while (!hex.empty()) {
            const std::size_t size = std::min(hex.size(), random.Below(largest + 1));
            digest->Take(hex.substr(0, size));
            hex.remove_prefix(size);
        }
        return digest->Finish();
    }

    const PasswordKey key{ShippedKeyStrings, ShippedDefaultPassword};
    RandomText random{7};
};

// Whatever the pieces, the digest is that of the whole plain text as deciphered at once.
TEST_F(DecipheredDigestTest, MatchesTheWholePlainTextInAnyPieces)
{
    for (const std::size_t size : {0, 1, 15, 16, 17, 4095, 70000}) {
        SCOPED_TRACE(size);
        const std::string plain = random.Bytes(size);
        const std::string hex = key.EncryptToHex(plain);
        ASSERT_EQ(key.DecryptFromHex(hex), plain);
        for (const std::size_t largest : {1, 3, 32, 33, 1000, 1 << 16})
            EXPECT_EQ(InPieces(hex, largest), DecipheredDigest::Of(plain)) << "pieces up to " << largest;
    }
}

TEST_F(DecipheredDigestTest, OtherPlainTextGivesAnotherDigest)
{
    const std::string hex = key.EncryptToHex("the words meant");
    EXPECT_NE(InPieces(hex, 5), DecipheredDigest::Of("the words meant."));
}

// What this program writes is whole blocks of hexadecimal digits and nothing
// else; the check accepts nothing less, even what the lenient decoder would.
TEST_F(DecipheredDigestTest, RefusesAnythingButWholeHexBlocksWithValidPadding)
{
    const std::string hex = key.EncryptToHex("some plain words of a notebook");
    std::string lowercase = hex;
    for (char& c : lowercase)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string flipped = hex;
    flipped[flipped.size() - 1] = flipped.back() == '0' ? '1' : '0';
    const struct {
        const char* what;
        std::string text;
        bool accepted;
    } cases[] = {
        {"as written", hex, true},
        {"lowercase digits", lowercase, true},
        {"empty", "", false},
        {"a line end inside", hex.substr(0, 10) + "\n" + hex.substr(10), false},
        {"a line end after", hex + "\n", false},
        {"one digit more", hex + "0", false},
        {"a block short", hex.substr(0, hex.size() - 2), false},
        {"damaged padding", flipped, false},
        {"a stray byte", hex.substr(0, 40) + "G" + hex.substr(41), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InPieces(c.text, 7).has_value(), c.accepted) << c.what;
}

} // namespace
