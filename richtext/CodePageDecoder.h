#pragma once

#include <QString>
#include <iconv.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Decodes bytes of a Windows code page (1252, 932, ...) through iconv. The
// converters are opened on first use and kept for the decoder's lifetime.
// An unknown code page is read as 1252; bytes that form no character of the
// code page become U+FFFD, one per byte.
class CodePageDecoder {
public:
    CodePageDecoder() = default;
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    void Decode(int codePage, std::string_view bytes, QString& out);

private:
    iconv_t ConverterFor(int codePage);

    std::vector<std::pair<int, iconv_t>> m_converters;
    std::u16string m_buffer;
};
