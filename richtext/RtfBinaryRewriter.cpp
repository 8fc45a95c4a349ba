// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/RtfBinaryRewriter.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Control bytes other than tab, CR and LF, which readers skip.
bool IsStrayControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && c != '\t' && c != '\r' && c != '\n';
}

// What stands in for a byte that a 7-bit copy leaves out: readers skip a line
// break as they skip that byte, so the words and numbers on either side stay
// apart ("\ob<0x12>jw2000" must not become "\objw2000").
constexpr char kTokenBreak = '\n';

void AppendHexByte(std::string& out, unsigned char byte)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

class Rewriter {
public:
    Rewriter(std::string_view rtf, RtfBinaryRewriter::Mode mode) : m_rtf(rtf), m_mode(mode)
    {
        m_end = rtf.size();
        if (mode == RtfBinaryRewriter::Mode::KeepBytes) {
            while (m_end > 0 && rtf[m_end - 1] == '\0')
                --m_end; // WordPad ends its RTF with a zero byte
        }
        m_result.rtf.reserve(rtf.size() + rtf.size() / 8);
    }

    RtfBinaryRewriter::Result Run()
    {
        while (m_pos < m_end) {
            const char c = m_rtf[m_pos];
            if (c == '\\')
                ReadControl();
            else
                ReadByte(c);
        }
        if (SevenBit())
            m_result.rtf.append(m_dataGroups.size(), '}');
        return std::move(m_result);
    }

private:
    bool SevenBit() const { return m_mode == RtfBinaryRewriter::Mode::SevenBitGroup; }
    bool InData() const { return !m_dataGroups.empty() && m_dataGroups.back(); }

    void ReadByte(char c)
    {
        ++m_pos;
        const auto byte = static_cast<unsigned char>(c);
        if (c == '{') {
            m_dataGroups.push_back(InData());
            m_groupStart = true;
        } else if (c == '}') {
            if (!m_dataGroups.empty())
                m_dataGroups.pop_back();
            else if (SevenBit())
                return; // a stray closing brace would end the group early
        } else if (byte == 0 && !SevenBit()) {
            if (!m_result.strayZeroAt)
                m_result.strayZeroAt = m_pos - 1;
        } else if (SevenBit() && byte >= 0x80) {
            m_result.rtf += "\\'";
            AppendHexByte(m_result.rtf, byte);
            return;
        } else if (SevenBit() && IsStrayControl(c)) {
            m_result.rtf += kTokenBreak;
            return;
        }
        if (c != ' ' && c != '\r' && c != '\n')
            m_groupStart = m_groupStart && c == '{';
        m_result.rtf += c;
    }

    void ReadControl()
    {
        if (m_pos + 1 >= m_end) {
            if (!SevenBit())
                m_result.rtf += '\\';
            ++m_pos;
            return;
        }
        const char next = m_rtf[m_pos + 1];
        if (IsLetter(next)) {
            ReadControlWord();
            return;
        }
        const auto byte = static_cast<unsigned char>(next);
        if (byte == 0 && !SevenBit() && !m_result.strayZeroAt)
            m_result.strayZeroAt = m_pos + 1;
        m_pos += 2;
        if (SevenBit() && (byte >= 0x80 || IsStrayControl(next))) {
            m_result.rtf += kTokenBreak;
            return;
        }
        if (next != '*')
            m_groupStart = false;
        m_result.rtf += '\\';
        m_result.rtf += next;
    }

    void ReadControlWord()
    {
        const std::size_t start = m_pos;
        std::size_t pos = m_pos + 1;
        while (pos < m_end && IsLetter(m_rtf[pos]))
            ++pos;
        const std::string_view word = m_rtf.substr(m_pos + 1, pos - m_pos - 1);
        const bool negative = pos + 1 < m_end && m_rtf[pos] == '-' && IsDigit(m_rtf[pos + 1]);
        if (negative)
            ++pos;
        const std::size_t digits = pos;
        std::int64_t value = 0;
        for (; pos < m_end && IsDigit(m_rtf[pos]); ++pos)
            value = std::min<std::int64_t>(value * 10 + (m_rtf[pos] - '0'), std::numeric_limits<int>::max());
        if (pos < m_end && m_rtf[pos] == ' ')
            ++pos;
        m_pos = pos;
        if (word == "bin") {
            const std::int64_t count = negative || pos == digits ? 0 : value;
            CopyBinary(std::size_t(std::min<std::int64_t>(count, std::int64_t(m_end - m_pos))));
            return;
        }
        if (m_groupStart && (word == "pict" || word == "objdata" || IsAfterStar(start)))
            m_dataGroups.back() = true;
        m_groupStart = false;
        m_result.rtf.append(m_rtf.substr(start, pos - start));
    }

    // Whether `rtf` ends in a control word with no delimiter after it: letters
    // and digits after a backslash that is not itself escaped.
    static bool EndsInControlWord(std::string_view rtf)
    {
        std::size_t start = rtf.size();
        while (start > 0 && (IsLetter(rtf[start - 1]) || IsDigit(rtf[start - 1]) || rtf[start - 1] == '-'))
            --start;
        std::size_t backslashes = 0;
        while (start > backslashes && rtf[start - 1 - backslashes] == '\\')
            ++backslashes;
        return start < rtf.size() && backslashes % 2 == 1;
    }

    bool IsAfterStar(std::size_t wordStart) const
    {
        return wordStart >= 2 && m_rtf[wordStart - 1] == '*' && m_rtf[wordStart - 2] == '\\';
    }

    void CopyBinary(std::size_t count)
    {
        const std::string_view data = m_rtf.substr(m_pos, count);
        m_pos += count;
        if (!InData()) {
            // The data is dropped; a word written just before it ends at its
            // delimiter, so that it does not join the text after it
            // ("\shp\bin1 xJ" is not "\shpJ").
            if (EndsInControlWord(m_result.rtf))
                m_result.rtf += ' ';
            return;
        }
        m_result.rtf += '\n';
        for (const char c : data)
            AppendHexByte(m_result.rtf, static_cast<unsigned char>(c));
        m_result.rtf += '\n';
    }

    std::string_view m_rtf;
    RtfBinaryRewriter::Mode m_mode;
    std::size_t m_end = 0;
    std::size_t m_pos = 0;
    std::vector<bool> m_dataGroups; // per open group: does \bin data there stand for hexadecimal data?
    bool m_groupStart = false;      // nothing but blanks and \* since the last opening brace
    RtfBinaryRewriter::Result m_result;
};

} // namespace

RtfBinaryRewriter::Result RtfBinaryRewriter::Rewrite(std::string_view rtf, Mode mode)
{
    return Rewriter(rtf, mode).Run();
}
