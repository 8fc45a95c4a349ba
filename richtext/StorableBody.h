// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <string_view>

// A body made ready to be stored. The stored body passes through text
// conversions that end at the first zero byte, so nothing may hold one:
// \binN data is rewritten as the same data in hexadecimal (RtfBinaryRewriter),
// zero bytes at the very end (as WordPad writes) are dropped, and any other
// zero byte refuses the body with a message rather than losing what follows.
// Used before every store of a body that does not come from RtfWriter: the
// command line's body files, imports and pasted RTF.
struct StorableBody {
    std::string bytes;
    QString refusal; // empty when bytes can be stored

    bool Refused() const { return !refusal.isEmpty(); }
    static StorableBody From(std::string_view body);
};
