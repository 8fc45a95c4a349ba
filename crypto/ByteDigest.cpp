// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/ByteDigest.h"

void ByteDigest::Take(std::string_view piece)
{
    m_hash.Update(reinterpret_cast<const CryptoPP::byte*>(piece.data()), piece.size());
}

ByteDigest::Digest ByteDigest::Finish()
{
    Digest digest{};
    // Final also restarts the hash, so the next Take begins a new digest without further set-up.
    m_hash.Final(digest.data());
    return digest;
}
