// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// The hexadecimal digits of a file's outer layer as a stream of half-bytes,
// every other byte skipped as the hexadecimal reader skips it, each digit
// still traceable to its offset in the file. A damaged file's blocks may start
// at any digit, so blocks are read at digit positions, not byte positions.
class HexDigitStream {
public:
    explicit HexDigitStream(std::string_view fileBytes);

    std::size_t size() const { return m_digits.size(); }
    // Packs the 2 * size digits from `position` on into bytes.
    void Read(std::size_t position, std::uint8_t* bytes, std::size_t size) const;
    // Offset in the file of the digit at `position` (the file's size at the end).
    std::size_t FileOffset(std::size_t position) const;

private:
    std::vector<std::uint8_t> m_digits;
    // Where digits and file offsets part ways: (first digit, its file offset).
    std::vector<std::pair<std::size_t, std::size_t>> m_jumps;
    std::size_t m_fileSize = 0;
};
