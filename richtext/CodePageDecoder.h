// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <string_view>

// Decodes bytes of a Windows code page (1252, 932, ...) through iconv. The
// converters are opened on first use and kept, one set per thread, so that
// reading many bodies opens each code page once.
// An unknown code page is read as 1252; bytes that form no character of the
// code page become U+FFFD, one per byte.
class CodePageDecoder {
public:
    void Decode(int codePage, std::string_view bytes, QString& out);

private:
    std::u16string m_buffer;
};
