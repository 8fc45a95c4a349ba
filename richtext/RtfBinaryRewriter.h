// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Copies RTF text, turning every \binN and the N bytes of raw data after it
// into the same data as hexadecimal digits, which every RTF reader takes in
// its place. Data of \bin outside a picture, object data or other \*
// destination is skipped by readers and is left out. One pass, no recursion.
class RtfBinaryRewriter {
public:
    enum class Mode {
        // Keeps every other byte; notes the first zero byte that is not part
        // of \bin data or of the zero bytes that end the text.
        KeepBytes,
        // For an object group carried inside another document: bytes above
        // 0x7F become \'hh, control bytes other than tab, CR and LF and
        // control symbols of such bytes or of bytes above 0x7F become a line
        // break, and missing closing braces are added, so the copy is 7-bit
        // and balanced. Rewriting the result gives it back unchanged.
        SevenBitGroup,
    };

    struct Result {
        std::string rtf;
        std::optional<std::size_t> strayZeroAt; // KeepBytes: offset in the input
    };

    static Result Rewrite(std::string_view rtf, Mode mode);
};
