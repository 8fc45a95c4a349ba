// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

// A cipher text that cannot be deciphered: wrong length or invalid padding
// (a wrong password, a foreign key or damaged text). Same messages as the
// cipher library's InvalidCiphertext.
class DecipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
