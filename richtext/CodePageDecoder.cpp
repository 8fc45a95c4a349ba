// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/CodePageDecoder.h"

#include "base/IconvConverter.h"

#include <QSysInfo>
#include <cstring>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kWindowsLatin1 = 1252;
constexpr char16_t kReplacementCharacter = 0xFFFD;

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
// know shares the converter of 1252 (none when not even that opens).
class ConverterCache {
public:
    IconvConverter* For(int codePage)
    {
        const auto known = m_converters.find(codePage);
        if (known != m_converters.end())
            return known->second;
        auto converter = std::make_unique<IconvConverter>(NativeUtf16(), IconvName(codePage).c_str());
        IconvConverter* found = nullptr;
        if (converter->IsOpen())
            found = m_opened.emplace_back(std::move(converter)).get();
        else if (codePage != kWindowsLatin1)
            found = For(kWindowsLatin1);
        m_converters.emplace(codePage, found);
        return found;
    }

private:
    std::unordered_map<int, IconvConverter*> m_converters;
    std::vector<std::unique_ptr<IconvConverter>> m_opened;
};

} // namespace

void CodePageDecoder::Decode(int codePage, std::string_view bytes, QString& out)
{
    thread_local ConverterCache converters;
    IconvConverter* converter = converters.For(codePage);
    if (!converter) {
        out.append(QLatin1StringView(bytes.data(), qsizetype(bytes.size())));
        return;
    }
    // No code page turns one byte into more than two UTF-16 units.
    m_buffer.resize(2 * bytes.size() + 2);
    const std::span<char> buffer(reinterpret_cast<char*>(m_buffer.data()), m_buffer.size() * sizeof(char16_t));
    std::span<char> room = buffer;
    converter->Reset();
    while (converter->Convert(bytes, room) == IconvConverter::Stop::Invalid && !bytes.empty()
           && room.size() >= sizeof(char16_t)) {
        // A byte that starts no character, or an incomplete one at the end.
        std::memcpy(room.data(), &kReplacementCharacter, sizeof(char16_t));
        room = room.subspan(sizeof(char16_t));
        bytes.remove_prefix(1);
    }
    const auto written = static_cast<qsizetype>(buffer.size() - room.size());
    out.append(QStringView(m_buffer.data(), written / qsizetype(sizeof(char16_t))));
}
