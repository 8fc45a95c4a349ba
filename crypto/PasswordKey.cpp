// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/PasswordKey.h"

#include "crypto/CipherError.h"
#include "crypto/HexCodec.h"
#include "crypto/KeyDerivation.h"
#include "crypto/Pkcs7Padding.h"
#include "crypto/TextConversion.h"
#include "crypto/WipeBytes.h"

#include <algorithm>
#include <array>
#include <cryptopp/aes.h>
#include <cryptopp/modes.h>
#include <cstring>
#include <system_error>
#include <thread>

namespace {

constexpr std::size_t BlockSize = CryptoPP::AES::BLOCKSIZE;
constexpr std::size_t KeySize = 32;

// The cipher library's own words, so that callers and users see the same
// messages whichever way the text was deciphered.
constexpr const char* LengthErrorMessage =
    "StreamTransformationFilter: ciphertext length is not a multiple of block size";
constexpr const char* PaddingErrorMessage = "StreamTransformationFilter: invalid PKCS #7 block padding found";

// Zeros, overwritten with as many leading bytes of the narrow text as fit.
CryptoPP::SecByteBlock LeadingBytes(QString text, std::size_t size)
{
    std::string bytes = WideToAnsi(text);
    WipeText(text);
    CryptoPP::SecByteBlock block(nullptr, size);
    std::memcpy(block.data(), bytes.data(), std::min(size, bytes.size()));
    WipeBytes(bytes);
    return block;
}

// PKCS #7 always pads, by a whole block when the text fills its last one.
std::size_t PaddedSize(std::size_t plainSize) { return (plainSize / BlockSize + 1) * BlockSize; }

// Below this a second thread costs more to start than it saves.
constexpr std::size_t MinBytesToSplit = 1 << 20;

CryptoPP::byte* Bytes(char* data) { return reinterpret_cast<CryptoPP::byte*>(data); }

// A failed decipher hands back nothing, and leaves no half-deciphered text behind.
[[noreturn]] void Reject(char* data, std::size_t size, const char* message)
{
    CryptoPP::SecureWipeBuffer(Bytes(data), size);
    throw DecipherError(message);
}

// Runs a step that works on the bytes in place and gives their new size. A
// step that throws DecipherError has wiped them; the text is then left empty.
template <typename Step>
void ResizeAfter(std::string& data, Step step)
{
    try {
        data.resize(step(data.data(), data.size()));
    } catch (const DecipherError&) {
        data.clear();
        throw;
    }
}

} // namespace

PasswordKey::PasswordKey(const FixedKeyStrings& fixed, const QString& password, const TextEncoding& encoding)
    : m_key(LeadingBytes(DeriveKeyText(fixed, password, encoding), KeySize)),
      m_iv(LeadingBytes(DeriveIvText(fixed, password, encoding), BlockSize)),
      m_keyInMemory(m_key.data(), m_key.size()),
      m_ivInMemory(m_iv.data(), m_iv.size())
{
}

std::string PasswordKey::EncryptToHex(std::string_view plain) const
{
    // The padded plain text is enciphered in the back half of the result and
    // then spread over the whole of it as hexadecimal, which needs no second
    // buffer and leaves no plain byte behind.
    const std::size_t padded = PaddedSize(plain.size());
    std::string hex(2 * padded, '\0');
    char* const blocks = hex.data() + padded;
    if (!plain.empty()) // an empty view may have no data at all
        std::memcpy(blocks, plain.data(), plain.size());
    std::memset(blocks + plain.size(), static_cast<int>(padded - plain.size()), padded - plain.size());
    EncipherBlocks(blocks, padded);
    HexEncodeTo(Bytes(blocks), padded, hex.data());
    return hex;
}

std::string PasswordKey::DecryptFromHex(std::string_view hexText) const
{
    std::string data = HexDecode(hexText);
    DecipherInPlace(data);
    return data;
}

void PasswordKey::EncryptInPlace(std::string& data) const
{
    const std::size_t padded = PaddedSize(data.size());
    data.resize(padded, static_cast<char>(padded - data.size()));
    EncipherBlocks(data.data(), padded);
}

void PasswordKey::DecryptHexInPlace(std::string& data) const
{
    ResizeAfter(data, [this](char* bytes, std::size_t size) { return DecryptHexInPlace(bytes, size); });
}

std::size_t PasswordKey::DecryptHexInPlace(char* data, std::size_t size) const
{
    return DecipherInPlace(data, HexDecodeInPlace(data, size));
}

ChainedBlockDecipher PasswordKey::BlockDecipher() const { return ChainedBlockDecipher(m_key, m_iv); }

void PasswordKey::EncipherBlocks(char* blocks, std::size_t size) const
{
    CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption mode(m_key, m_key.size(), m_iv);
    mode.ProcessData(Bytes(blocks), Bytes(blocks), size);
}

void PasswordKey::DecipherInPlace(std::string& data) const
{
    ResizeAfter(data, [this](char* bytes, std::size_t size) { return DecipherInPlace(bytes, size); });
}

std::size_t PasswordKey::DecipherInPlace(char* data, std::size_t size) const
{
    if (size == 0 || size % BlockSize != 0)
        Reject(data, size, LengthErrorMessage);
    DecipherBlocks(data, size);
    const std::size_t padding = ValidPkcs7PaddingSize(std::string_view(data, size), BlockSize);
    if (padding == 0)
        Reject(data, size, PaddingErrorMessage);
    return size - padding;
}

void PasswordKey::DecipherBlocks(char* blocks, std::size_t size) const
{
    // Each CBC plain block needs only its own cipher block and the one before
    // it, so the back half can be deciphered beside the front half once the
    // cipher block before it is copied out of the front half's way.
    const std::size_t front = size / 2 / BlockSize * BlockSize;
    if (size < MinBytesToSplit || std::thread::hardware_concurrency() < 2) {
        DecipherRun(blocks, size, m_iv.data());
        return;
    }
    std::array<CryptoPP::byte, BlockSize> backIv{};
    std::memcpy(backIv.data(), blocks + front - BlockSize, BlockSize);
    std::thread back;
    try {
        back = std::thread([&] { DecipherRun(blocks + front, size - front, backIv.data()); });
    } catch (const std::system_error&) { // no thread to be had: one core does it all
        DecipherRun(blocks, size, m_iv.data());
        return;
    }
    DecipherRun(blocks, front, m_iv.data());
    back.join();
}

void PasswordKey::DecipherRun(char* blocks, std::size_t size, const CryptoPP::byte* iv) const
{
    CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption mode(m_key, m_key.size(), iv);
    mode.ProcessData(Bytes(blocks), Bytes(blocks), size);
}
