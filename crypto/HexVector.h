// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

// The bulk of the hexadecimal codec in vector instructions. Each function is
// compiled for its instruction set alone and may only be called where the
// processor has it (see HexCodec's choice at run time).
//
// The decoders take whole blocks of 32 hexadecimal digits of either case from
// the front of in and write 16 bytes for each; they stop before the first
// block holding anything but digits and return the number of blocks decoded.
// out may equal in, as no block is written before it has been read.
//
// The encoders write the uppercase digits of size bytes (a multiple of the
// block given) and, like the table they stand in for, read every block
// before writing its digits.

namespace hex_vector {

constexpr std::size_t kDigitsPerBlock = 32;
constexpr std::size_t kBytesPerBlock = kDigitsPerBlock / 2;

std::size_t DecodeBlocksSse41(const char* in, std::size_t blocks, char* out);
std::size_t DecodeBlocksAvx2(const char* in, std::size_t blocks, char* out);

// size a multiple of 16.
void EncodeSse41(const std::uint8_t* bytes, std::size_t size, char* out);
// size a multiple of 32.
void EncodeAvx2(const std::uint8_t* bytes, std::size_t size, char* out);

} // namespace hex_vector
