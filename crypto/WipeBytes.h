// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <cryptopp/misc.h>
#include <string>

// Overwrites a byte string that held a password or key text before the
// allocator gets its memory back.
inline void WipeBytes(std::string& bytes)
{
    CryptoPP::SecureWipeBuffer(reinterpret_cast<CryptoPP::byte*>(bytes.data()), bytes.size());
}

// The same for a byte array, then empties it; as for wide text below, only
// bytes this array alone owns are overwritten.
inline void WipeBytes(QByteArray& bytes)
{
    if (!bytes.isEmpty() && !bytes.data_ptr().needsDetach())
        CryptoPP::SecureWipeBuffer(reinterpret_cast<CryptoPP::byte*>(bytes.data()),
                                   static_cast<std::size_t>(bytes.size()));
    bytes.clear();
}

// The same for wide text, then empties it. Only characters this string alone
// owns are overwritten: shared or static text belongs to others as well and
// is merely let go.
inline void WipeText(QString& text)
{
    if (!text.isEmpty() && !text.data_ptr().needsDetach())
        CryptoPP::SecureWipeBuffer(reinterpret_cast<char16_t*>(text.data()), static_cast<std::size_t>(text.size()));
    text.clear();
}
