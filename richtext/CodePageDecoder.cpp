// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/CodePageDecoder.h"

#include <QSysInfo>
#include <iconv.h>
#include <unordered_map>
#include <vector>
#include <cerrno>

namespace {

constexpr int kWindowsLatin1 = 1252;
constexpr char16_t kReplacementCharacter = 0xFFFD;
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

std::string IconvName(int codePage)
{
    switch (codePage) {
    case 65001: return "UTF-8";
    case 10000: return "MACINTOSH";
    case 20127: return "ASCII";
    default: return "CP" + std::to_string(codePage);
    }
}

const char* NativeUtf16() { return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE"; }

// The converters of one thread, by code page; a code page that iconv does not
// know shares the converter of 1252.
class ConverterCache {
public:
    ConverterCache() = default;
    ConverterCache(const ConverterCache&) = delete;
    ConverterCache& operator=(const ConverterCache&) = delete;

    ~ConverterCache()
    {
        for (iconv_t converter : m_opened)
            iconv_close(converter);
    }

    iconv_t For(int codePage)
    {
        const auto known = m_converters.find(codePage);
        if (known != m_converters.end())
            return known->second;
        iconv_t converter = iconv_open(NativeUtf16(), IconvName(codePage).c_str());
        if (converter != kNoConverter)
            m_opened.push_back(converter);
        else if (codePage != kWindowsLatin1)
            converter = For(kWindowsLatin1);
        m_converters.emplace(codePage, converter);
        return converter;
    }

private:
    std::unordered_map<int, iconv_t> m_converters;
    std::vector<iconv_t> m_opened;
};

} // namespace

void CodePageDecoder::Decode(int codePage, std::string_view bytes, QString& out)
{
    thread_local ConverterCache converters;
    iconv_t converter = converters.For(codePage);
    if (converter == kNoConverter) {
        out.append(QLatin1StringView(bytes.data(), qsizetype(bytes.size())));
        return;
    }
    // No code page turns one byte into more than two UTF-16 units.
    m_buffer.resize(2 * bytes.size() + 2);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* outStart = reinterpret_cast<char*>(m_buffer.data());
    char* outNext = outStart;
    std::size_t outLeft = m_buffer.size() * sizeof(char16_t);
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, &outNext, &outLeft) != std::size_t(-1))
            break;
        if (errno == E2BIG || outLeft < sizeof(char16_t))
            break;
        // A byte that starts no character, or an incomplete one at the end.
        *reinterpret_cast<char16_t*>(outNext) = kReplacementCharacter;
        outNext += sizeof(char16_t);
        outLeft -= sizeof(char16_t);
        ++in;
        --inLeft;
    }
    // Stateful code pages may hold back a last character until the end.
    iconv(converter, nullptr, nullptr, &outNext, &outLeft);
    out.append(QStringView(m_buffer.data(), (outNext - outStart) / qsizetype(sizeof(char16_t))));
}
