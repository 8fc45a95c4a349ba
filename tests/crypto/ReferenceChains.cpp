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

CryptoPP::SecByteBlock LeadingBytes(const QString& text, std::size_t size)
{
    const std::string bytes = WideToAnsi(text);
    CryptoPP::SecByteBlock block(nullptr, size);
    std::copy_n(bytes.begin(), std::min(size, bytes.size()), block.begin());
    return block;
}

struct KeyAndIv {
    KeyAndIv(const FixedKeyStrings& fixed, const QString& password)
        : key(LeadingBytes(DeriveKeyText(fixed, password), 32))
        , iv(LeadingBytes(DeriveIvText(fixed, password), 16))
    {
    }
    CryptoPP::SecByteBlock key;
    CryptoPP::SecByteBlock iv;
};

// Puts all of input into the chain at once and signals the end of the message.
void Pump(std::string_view input, CryptoPP::BufferedTransformation* chain)
{
    CryptoPP::StringSource pump(reinterpret_cast<const CryptoPP::byte*>(input.data()), input.size(), true, chain);
}

} // namespace

std::string ReferenceHexEncode(std::string_view bytes)
{
    std::string text;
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
    const KeyAndIv keyAndIv(fixed, password);
    CryptoPP::AES::Encryption cipher(keyAndIv.key, keyAndIv.key.size());
    CryptoPP::CBC_Mode_ExternalCipher::Encryption mode(cipher, keyAndIv.iv);
    std::string hex;
    Pump(plain, new CryptoPP::StreamTransformationFilter(
                    mode, new CryptoPP::HexEncoder(new CryptoPP::StringSink(hex), true, 0)));
    return hex;
}

std::string ReferenceDecryptFromHex(const FixedKeyStrings& fixed, const QString& password, std::string_view hex)
{
    const KeyAndIv keyAndIv(fixed, password);
    CryptoPP::AES::Decryption cipher(keyAndIv.key, keyAndIv.key.size());
    CryptoPP::CBC_Mode_ExternalCipher::Decryption mode(cipher, keyAndIv.iv);
    std::string plain;
    Pump(hex, new CryptoPP::HexDecoder(
                  new CryptoPP::StreamTransformationFilter(mode, new CryptoPP::StringSink(plain))));
    return plain;
}
