// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/ByteDigest.h"

#include "RandomText.h"

#include <gtest/gtest.h>

namespace {

// Cuts the bytes at random places and feeds them in order. A piece may be empty, which must leave
// the digest unchanged, and the minimum keeps remove_prefix within the bytes left.
ByteDigest::Digest InPieces(std::string_view bytes, std::size_t largest, RandomText& random)
{
    ByteDigest digest;
    while (!bytes.empty()) {
        const std::size_t size = std::min(bytes.size(), random.Below(largest + 1));
        digest.Take(bytes.substr(0, size));
        bytes.remove_prefix(size);
    }
    return digest.Finish();
}

// A merge compares bodies by the digests of their cipher texts, which must
// not depend on how the bytes were handed over.
TEST(ByteDigest, DependsOnTheBytesAloneNotOnThePieces)
{
    RandomText random{7};
    // 63, 64 and 65 lie around a multiple of 64, where bytes held back between calls are easily
    // miscounted; 70000 is longer than the largest piece, 65536.
    for (const std::size_t size : {0, 1, 63, 64, 65, 70000}) {
        SCOPED_TRACE(size);
        const std::string bytes = random.Bytes(size);
        const ByteDigest::Digest whole = InPieces(bytes, bytes.size(), random);
        for (const std::size_t largest : {1, 3, 64, 1000, 1 << 16})
            EXPECT_EQ(InPieces(bytes, largest, random), whole) << "pieces up to " << largest;
        std::string changed = bytes + "x";
        EXPECT_NE(InPieces(changed, 100, random), whole) << "a byte more";
        if (size > 0) {
            changed = bytes;
            // Flips the lowest bit only, so the length stays the same and the content alone must
            // change the digest.
            changed[size / 2] = static_cast<char>(changed[size / 2] ^ 1);
            EXPECT_NE(InPieces(changed, 100, random), whole) << "one bit changed";
        }
    }
}

TEST(ByteDigest, StartsAnewAfterFinish)
{
    ByteDigest digest;
    digest.Take("first file");
    const ByteDigest::Digest first = digest.Finish();
    // If Finish did not reset the state, this digest would cover the text twice and differ from
    // the first.
    digest.Take("first file");
    EXPECT_EQ(digest.Finish(), first);
}

} // namespace
