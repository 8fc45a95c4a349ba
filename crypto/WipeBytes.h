#pragma once

#include <cryptopp/misc.h>
#include <string>

// Overwrites a byte string that held a password or key text before the
// allocator gets its memory back.
inline void WipeBytes(std::string& bytes)
{
    CryptoPP::SecureWipeBuffer(reinterpret_cast<CryptoPP::byte*>(bytes.data()), bytes.size());
}
