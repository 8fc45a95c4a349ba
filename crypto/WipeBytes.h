// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cryptopp/misc.h>
#include <string>

// Overwrites a byte string that held a password or key text before the
// allocator gets its memory back.
inline void WipeBytes(std::string& bytes)
{
    CryptoPP::SecureWipeBuffer(reinterpret_cast<CryptoPP::byte*>(bytes.data()), bytes.size());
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
