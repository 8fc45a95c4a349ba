// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/ChainedBlockDecipher.h"

ChainedBlockDecipher::ChainedBlockDecipher(const CryptoPP::SecByteBlock& key, const CryptoPP::SecByteBlock& iv)
    : m_aes(key, key.size()), m_iv(iv)
{
}

void ChainedBlockDecipher::Decipher(const std::uint8_t* previous, const std::uint8_t* block, std::uint8_t* plain) const
{
    // Deciphers the block and XORs it with its predecessor; no state passes between calls, so
    // blocks may come in any order.
    m_aes.ProcessAndXorBlock(block, previous ? previous : m_iv.data(), plain);
}
