// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/DecipheredDigest.h"

#include "crypto/HexCodec.h"
#include "crypto/Pkcs7Padding.h"

#include <cstring>

namespace {

constexpr std::size_t kBlockSize = CryptoPP::AES::BLOCKSIZE;

const CryptoPP::byte* Bytes(const char* data) { return reinterpret_cast<const CryptoPP::byte*>(data); }
CryptoPP::byte* Bytes(char* data) { return reinterpret_cast<CryptoPP::byte*>(data); }

} // namespace

DecipheredDigest::DecipheredDigest(const CryptoPP::SecByteBlock& key, const CryptoPP::SecByteBlock& iv)
    : m_mode(key, key.size(), iv)
{
}

DecipheredDigest::~DecipheredDigest()
{
    // Blocks are deciphered inside this buffer, so its whole capacity is wiped, not just the
    // characters in use.
    CryptoPP::SecureWipeBuffer(Bytes(m_hex.data()), m_hex.capacity());
    CryptoPP::SecureWipeBuffer(m_lastBlock.data(), m_lastBlock.size());
}

DecipheredDigest::Digest DecipheredDigest::Of(std::string_view plain)
{
    Digest digest{};
    CryptoPP::SHA256().CalculateDigest(digest.data(), Bytes(plain.data()), plain.size());
    return digest;
}

void DecipheredDigest::Take(std::string_view hexPiece)
{
    if (m_failed)
        return;
    m_hex.append(hexPiece);
    // Only whole cipher blocks of 32 digits are decoded: of 70 digits held, 64 go now and 6 wait
    // for the next piece.
    const std::size_t whole = m_hex.size() / (2 * kBlockSize) * (2 * kBlockSize);
    // The decoder skips what is not a digit: fewer bytes than pairs means there was some.
    const std::size_t cipherSize = HexDecodeInPlace(m_hex.data(), whole);
    m_failed = 2 * cipherSize != whole;
    if (!m_failed)
        DigestBlocks(m_hex.data(), cipherSize);
    // Must come before the erase, which only moves the remaining digits forward and would not
    // clear the plain bytes.
    CryptoPP::SecureWipeBuffer(Bytes(m_hex.data()), whole);
    m_hex.erase(0, whole);
}

// Deciphers whole blocks in place and digests all but the last block seen so far.
void DecipheredDigest::DigestBlocks(char* cipher, std::size_t size)
{
    if (size == 0)
        return;
    // The mode carries the last cipher block over to the next call, so pieces must arrive in the
    // order of the text.
    m_mode.ProcessData(Bytes(cipher), Bytes(cipher), size);
    // More text has followed the block held back, so it is not the final one and is digested ahead
    // of the new blocks.
    if (m_haveLastBlock)
        m_hash.Update(m_lastBlock.data(), m_lastBlock.size());
    m_hash.Update(Bytes(cipher), size - kBlockSize);
    std::memcpy(m_lastBlock.data(), cipher + size - kBlockSize, kBlockSize);
    m_haveLastBlock = true;
}

std::optional<DecipheredDigest::Digest> DecipheredDigest::Finish()
{
    // Digits left over mean the text ended inside a block. Text without any block fails too, since
    // PKCS #7 pads even empty plain text to a full block.
    if (m_failed || !m_hex.empty() || !m_haveLastBlock)
        return std::nullopt;
    const std::size_t padding = ValidPkcs7PaddingSize(
        std::string_view(reinterpret_cast<const char*>(m_lastBlock.data()), m_lastBlock.size()), kBlockSize);
    if (padding == 0)
        return std::nullopt;
    // Padding of 5 leaves 11 bytes to digest; padding of 16 leaves none.
    m_hash.Update(m_lastBlock.data(), kBlockSize - padding);
    Digest digest{};
    m_hash.Final(digest.data());
    return digest;
}
