// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Table-driven hexadecimal codec, equivalent to Crypto++'s HexEncoder
// (uppercase, no separators) and HexDecoder (either case, every non-hex
// character skipped, a final unpaired digit dropped).

std::string HexEncode(std::string_view bytes);
// Writes 2 * size characters to out. Each byte is read before its two digits
// are written, so bytes may be the back half of the 2 * size buffer at out.
void HexEncodeTo(const std::uint8_t* bytes, std::size_t size, char* out);
std::string HexDecode(std::string_view text);
// Decodes text in place at the front of the same buffer; returns the byte count.
std::size_t HexDecodeInPlace(char* text, std::size_t size);
