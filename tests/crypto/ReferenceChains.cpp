// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReferenceChains.h"

#include "crypto/KeyDerivation.h"
#include "crypto/TextConversion.h"

#include <algorithm>
#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/modes.h>
#include <cryptopp/secblock.h>

namespace {

// Computes the expected results for the tests with the library's own filter chains, independently
// of the code under test except for the key derivation and narrowing, which both share. Hex
// functions pump their input straight through a coder into a string. Cipher functions first turn
// the password into KeyAndIv, then RunCipherChain builds cipher, mode and filters around it.
// Errors from the library pass through to the caller.
CryptoPP::SecByteBlock LeadingBytes(const QString& text, std::size_t size)
{
    const std::string bytes = WideToAnsi(text);
    CryptoPP::SecByteBlock block(nullptr, size);
    std::copy_n(bytes.begin(), std::min(size, bytes.size()), block.begin());
    return block;
}

struct KeyAndIv {
    // The IV text has 32 characters, but a block cipher with 16-byte blocks takes only the first
    // 16; the key uses all 32.
    KeyAndIv(const FixedKeyStrings& fixed, const QString& password)
        : key(LeadingBytes(DeriveKeyText(fixed, password), 32)), iv(LeadingBytes(DeriveIvText(fixed, password), 16))
    {
    }
    CryptoPP::SecByteBlock key;
    CryptoPP::SecByteBlock iv;
};

// Puts all of input into the chain at once and signals the end of the message.
void Pump(std::string_view input, CryptoPP::BufferedTransformation* chain)
{
    // The source owns the chain and deletes it on return, so callers pass filters made with new
    // and keep no pointer to them.
    CryptoPP::StringSource pump(reinterpret_cast<const CryptoPP::byte*>(input.data()), input.size(), true, chain);
}

// Keys the cipher and CBC mode from the password and pumps input through the
// chain that makeChain builds over the mode, into the returned string.
template <typename Cipher, typename Mode, typename MakeChain>
std::string RunCipherChain(const FixedKeyStrings& fixed, const QString& password, std::string_view input,
                           MakeChain makeChain)
{
    const KeyAndIv keyAndIv(fixed, password);
    Cipher cipher(keyAndIv.key, keyAndIv.key.size());
    // The mode refers to the cipher instead of copying it, so the cipher has to be declared first
    // and outlive it.
    Mode mode(cipher, keyAndIv.iv);
    std::string output;
    Pump(input, makeChain(mode, new CryptoPP::StringSink(output)));
    return output;
}

} // namespace

std::string ReferenceHexEncode(std::string_view bytes)
{
    std::string text;
    // True asks for upper case, and group size 0 for digits without separators.
    Pump(bytes, new CryptoPP::HexEncoder(new CryptoPP::StringSink(text), true, 0));
    return text;
}

std::string ReferenceHexDecode(std::string_view text)
{
    std::string bytes;
    Pump(text, new CryptoPP::HexDecoder(new CryptoPP::StringSink(bytes)));
    return bytes;
}

std::string ReferenceEncryptToHex(const FixedKeyStrings& fixed, const QString& password, std::string_view plain)
{
    return RunCipherChain<CryptoPP::AES::Encryption, CryptoPP::CBC_Mode_ExternalCipher::Encryption>(
        fixed, password, plain, [](auto& mode, CryptoPP::StringSink* sink) {
            // Filters are nested from the outside in: bytes are padded and enciphered first, then
            // encoded.
            return new CryptoPP::StreamTransformationFilter(mode, new CryptoPP::HexEncoder(sink, true, 0));
        });
}

std::string ReferenceDecryptFromHex(const FixedKeyStrings& fixed, const QString& password, std::string_view hex)
{
    return RunCipherChain<CryptoPP::AES::Decryption, CryptoPP::CBC_Mode_ExternalCipher::Decryption>(
        fixed, password, hex, [](auto& mode, CryptoPP::StringSink* sink) {
            // The reverse order: digits become bytes before the cipher filter checks length and
            // padding.
            return new CryptoPP::HexDecoder(new CryptoPP::StreamTransformationFilter(mode, sink));
        });
}
