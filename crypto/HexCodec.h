// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Hexadecimal codec, equivalent to Crypto++'s HexEncoder (uppercase, no
// separators) and HexDecoder (either case, every non-hex character skipped, a
// final unpaired digit dropped). Clean runs of digits go through vector
// instructions (AVX2, else SSE4.1, whichever the processor has), the rest
// through tables of digit pairs.

std::string HexEncode(std::string_view bytes);
// Writes 2 * size characters to out. Each byte is read before its two digits
// are written, so bytes may be the back half of the 2 * size buffer at out.
void HexEncodeTo(const std::uint8_t* bytes, std::size_t size, char* out);
std::string HexDecode(std::string_view text);
// Decodes text in place at the front of the same buffer; returns the byte count.
std::size_t HexDecodeInPlace(char* text, std::size_t size);

// The instructions the codec can run on; the best the processor has is used.
enum class HexInstructions { Tables, Sse41, Avx2 };
bool ProcessorHas(HexInstructions instructions);
// The codec on the given instructions, which the processor must have: for
// tests and benchmarks that compare them.
void HexEncodeTo(HexInstructions instructions, const std::uint8_t* bytes, std::size_t size, char* out);
std::size_t HexDecodeInPlace(HexInstructions instructions, char* text, std::size_t size);
