// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cryptopp/aes.h>
#include <cryptopp/secblock.h>
#include <cstdint>

// Deciphers single AES-256-CBC blocks anywhere in a chain, each from its own
// cipher block and the one before it, without padding. Reading damaged cipher
// text needs this: CBC ties a block only to its predecessor, so every block
// whose two cipher blocks survive deciphers correctly wherever it now lies.
class ChainedBlockDecipher {
public:
    static constexpr std::size_t kBlockSize = CryptoPP::AES::BLOCKSIZE;

    ChainedBlockDecipher(const CryptoPP::SecByteBlock& key, const CryptoPP::SecByteBlock& iv);

    // `previous` is null for the first block of a chain (the initialisation vector stands in).
    void Decipher(const std::uint8_t* previous, const std::uint8_t* block, std::uint8_t* plain) const;

private:
    CryptoPP::AES::Decryption m_aes;
    CryptoPP::SecByteBlock m_iv;
};
