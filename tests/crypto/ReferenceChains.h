// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crypto/FixedKeyStrings.h"

#include <QString>
#include <string>
#include <string_view>

// The cipher library's own filter chains, built the straightforward way, as
// the yardstick for the table-driven hex codec and the in-place cipher.

std::string ReferenceHexEncode(std::string_view bytes);
std::string ReferenceHexDecode(std::string_view text);

// AES-256-CBC in a StreamTransformationFilter with its default padding, plain
// bytes -> uppercase hexadecimal and back (the latter throws InvalidCiphertext).
std::string ReferenceEncryptToHex(const FixedKeyStrings& fixed, const QString& password, std::string_view plain);
std::string ReferenceDecryptFromHex(const FixedKeyStrings& fixed, const QString& password, std::string_view hex);
