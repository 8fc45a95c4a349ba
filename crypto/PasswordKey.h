// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crypto/ChainedBlockDecipher.h"
#include "crypto/FixedKeyStrings.h"
#include "crypto/LockedMemory.h"
#include "crypto/TextEncoding.h"

#include <QString>
#include <cryptopp/secblock.h>
#include <string>
#include <string_view>

// The AES-256 key and CBC initialisation vector derived from one password
// (the caller has already put the default password in place of an empty one)
// in the given encoding; a password it cannot hold throws UnrepresentableCharacter.
// Enciphering is AES-256-CBC with PKCS #7 padding; cipher text is uppercase
// hexadecimal. Results are byte for byte those of Crypto++'s
// StreamTransformationFilter + HexEncoder/HexDecoder chains. The key bytes
// stay out of swap where the system allows and are wiped when it goes.
class PasswordKey {
public:
    PasswordKey(const FixedKeyStrings& fixed, const QString& password,
                const TextEncoding& encoding = TextEncoding::Utf8());

    std::string EncryptToHex(std::string_view plain) const;
    // Throws DecipherError. The plain bytes are returned whole (zero bytes included).
    std::string DecryptFromHex(std::string_view hexText) const;

    // In place, for whole files: plain bytes -> padded cipher bytes (not hex).
    // Reserving size() + 16 beforehand saves a reallocation.
    void EncryptInPlace(std::string& data) const;
    // In place, for whole files: hexadecimal text -> plain bytes. Throws
    // DecipherError and then leaves data empty.
    void DecryptHexInPlace(std::string& data) const;
    // The same on `size` bytes at `data`; the size of the plain bytes. Throws
    // DecipherError and then leaves the bytes wiped.
    std::size_t DecryptHexInPlace(char* data, std::size_t size) const;
    // Block by block, for reading damaged cipher text.
    ChainedBlockDecipher BlockDecipher() const;

private:
    void EncipherBlocks(char* blocks, std::size_t size) const;
    // Cipher bytes -> plain bytes, padding checked and stripped.
    void DecipherInPlace(std::string& data) const;
    std::size_t DecipherInPlace(char* data, std::size_t size) const;
    // Whole blocks in place; large runs on two threads, same bytes out.
    void DecipherBlocks(char* blocks, std::size_t size) const;
    // One CBC run of whole blocks in place, chained from iv.
    void DecipherRun(char* blocks, std::size_t size, const CryptoPP::byte* iv) const;

    CryptoPP::SecByteBlock m_key;
    CryptoPP::SecByteBlock m_iv;
    LockedMemory m_keyInMemory;
    LockedMemory m_ivInMemory;
};
