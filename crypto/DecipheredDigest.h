// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cryptopp/aes.h>
#include <cryptopp/modes.h>
#include <cryptopp/secblock.h>
#include <cryptopp/sha.h>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The SHA-256 digest of what hexadecimal AES-256-CBC cipher text deciphers
// to, taken while the text arrives in pieces (a whole file read back from the
// disk), so that neither the text nor its plain bytes are ever held whole.
// Stricter than PasswordKey's deciphering, as fits text this program wrote
// itself: anything but pairs of hexadecimal digits makes it fail.
class DecipheredDigest {
public:
    using Digest = std::array<std::uint8_t, CryptoPP::SHA256::DIGESTSIZE>;

    DecipheredDigest(const CryptoPP::SecByteBlock& key, const CryptoPP::SecByteBlock& iv);
    ~DecipheredDigest();
    DecipheredDigest(const DecipheredDigest&) = delete;
    DecipheredDigest& operator=(const DecipheredDigest&) = delete;

    static Digest Of(std::string_view plain);

    void Take(std::string_view hexPiece);
    // The digest of the plain bytes without their padding; none when the
    // text was not whole blocks in hexadecimal with valid PKCS #7 padding.
    std::optional<Digest> Finish();

private:
    void DigestBlocks(char* cipher, std::size_t size);

    CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption m_mode;
    CryptoPP::SHA256 m_hash;
    std::string m_hex; // the text taken but not deciphered yet: less than a block's worth between pieces
    std::array<std::uint8_t, CryptoPP::AES::BLOCKSIZE> m_lastBlock{}; // held back: it ends in the padding
    bool m_haveLastBlock = false;
    bool m_failed = false;
};
