// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/PasswordDigest.h"

#include "crypto/TextConversion.h"
#include "crypto/WipeBytes.h"

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <cryptopp/sha.h>

namespace {

// Room for the digest in Base64 with its line ends, and more.
constexpr std::size_t kEncodedRoom = 256;

} // namespace

QString DigestText(const QString& text, const TextEncoding& encoding)
{
    // The message is usually a password mixed with the key strings and the
    // digest is key material: neither byte string outlives this call.
    std::string message = encoding.Encode(text);
    std::string encoded;
    encoded.reserve(kEncodedRoom); // grown, it would leave copies of the digest behind
    CryptoPP::SHA512 hash;
    CryptoPP::StringSource pump(
        message, true, new CryptoPP::HashFilter(hash, new CryptoPP::Base64Encoder(new CryptoPP::StringSink(encoded))));
    QString digest = AnsiToWide(encoded);
    WipeBytes(message);
    WipeBytes(encoded);
    return digest;
}
