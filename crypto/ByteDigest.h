// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cryptopp/sha.h>
#include <cstdint>
#include <string_view>

// The SHA-256 digest of bytes that may arrive in pieces, so that they are
// never held whole: what a merge or a history listing compares cipher texts by.
class ByteDigest {
public:
    using Digest = std::array<std::uint8_t, CryptoPP::SHA256::DIGESTSIZE>;

    void Take(std::string_view piece);
    // The digest of every piece taken; the digest starts anew after it.
    Digest Finish();

private:
    CryptoPP::SHA256 m_hash;
};
