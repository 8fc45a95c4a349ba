// SPDX-License-Identifier: GPL-3.0-or-later
#include "recovery/HexDigitStream.h"

#include <algorithm>

namespace {

// Strips a file's bytes down to hexadecimal digit values and remembers where each unbroken stretch
// of digits began. Read packs pairs of digits from any position, odd ones included, and FileOffset
// uses the recorded stretches to lead a position back to the file.
int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

HexDigitStream::HexDigitStream(std::string_view fileBytes) : m_fileSize(fileBytes.size())
{
    m_digits.reserve(fileBytes.size());
    bool skipped = true;
    for (std::size_t offset = 0; offset < fileBytes.size(); ++offset) {
        const int value = DigitValue(fileBytes[offset]);
        if (value < 0) {
            skipped = true;
            continue;
        }
        // For the bytes A, 1, line end, 2, F, the jumps are (0, 0) and (2, 3).
        if (skipped)
            m_jumps.emplace_back(m_digits.size(), offset);
        skipped = false;
        m_digits.push_back(static_cast<std::uint8_t>(value));
    }
}

void HexDigitStream::Read(std::size_t position, std::uint8_t* bytes, std::size_t size) const
{
    // Digits past the end read as zero: a block cut off by the end of the file is garbled anyway.
    const auto digitAt = [this](std::size_t at) { return at < m_digits.size() ? m_digits[at] : std::uint8_t{0}; };
    for (std::size_t i = 0; i < size; ++i, position += 2)
        bytes[i] = static_cast<std::uint8_t>(digitAt(position) << 4 | digitAt(position + 1));
}

std::size_t HexDigitStream::FileOffset(std::size_t position) const
{
    if (position >= m_digits.size())
        return m_fileSize;
    // Finds the first jump beyond the position, so the one before it covers the digit. In that
    // example position 3 falls under (2, 3) and gives offset 3 + (3 - 2) = 4.
    const auto after = std::upper_bound(m_jumps.begin(), m_jumps.end(), position,
                                        [](std::size_t p, const auto& jump) { return p < jump.first; });
    const auto& jump = *std::prev(after); // the first digit always opens a jump
    return jump.second + (position - jump.first);
}
