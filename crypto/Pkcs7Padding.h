// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Length of the PKCS #7 padding that ends deciphered blocks (the last byte n
// in 1..blockSize and the n last bytes all equal to n), or 0 if it is not valid.
inline std::size_t ValidPkcs7PaddingSize(std::string_view blocks, std::size_t blockSize)
{
    if (blocks.empty())
        return 0;
    const auto size = static_cast<std::uint8_t>(blocks.back());
    if (size == 0 || size > blockSize || size > blocks.size())
        return 0;
    const std::string_view padding = blocks.substr(blocks.size() - size);
    return padding.find_first_not_of(static_cast<char>(size)) == std::string_view::npos ? size : 0;
}
