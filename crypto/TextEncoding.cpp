// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/TextEncoding.h"

#include "base/IconvConverter.h"
#include "crypto/TextConversion.h"
#include "crypto/UnknownCodePage.h"
#include "crypto/UnrepresentableCharacter.h"
#include "crypto/WipeBytes.h"

#include <QUtf8StringView>
#include <algorithm>
#include <functional>
#include <span>

namespace {

// Converts text to and from a named code page through iconv, with UTF-8 as the form in between;
// UTF-8 itself bypasses iconv. The conversions share one loop, Convert, and differ in the handler
// they pass for input that cannot be converted: it throws, substitutes, or notes the failure and
// skips the rest. Named admits a code page only after opening it in both directions and checking
// that ASCII survives the round trip.
constexpr const char* kUtf8 = "UTF-8";

// Called where iconv meets input it cannot convert, with the rest of the
// input and the output so far; gives how many input bytes to pass over, or throws.
using Unconvertible = std::function<std::size_t(std::string_view rest, std::string& out)>;

// Room for any of our conversions at once (at most four bytes out per byte
// in), so that a password's bytes are never left behind in a buffer that grew.
std::size_t Room(std::size_t inputSize) { return inputSize * 4 + 16; }

bool Opens(const QString& to, const QString& from)
{
    return IconvConverter(to.toLatin1().constData(), from.toLatin1().constData()).IsOpen();
}

std::string Convert(const QString& to, const QString& from, std::string_view input, const Unconvertible& unconvertible)
{
    IconvConverter converter(to.toLatin1().constData(), from.toLatin1().constData());
    if (!converter.IsOpen())
        throw UnknownCodePage("iconv cannot convert from " + from.toStdString() + " to " + to.toStdString());
    std::string out(Room(input.size()), '\0');
    std::size_t written = 0;
    for (;;) {
        // The span is rebuilt on each turn because a resize may have moved the buffer. The
        // converter advances input and shrinks room, so the bytes written follow from what is
        // left.
        std::span<char> room(out.data() + written, out.size() - written);
        const IconvConverter::Stop stop = converter.Convert(input, room);
        written = out.size() - room.size();
        if (stop == IconvConverter::Stop::Done)
            break;
        if (stop == IconvConverter::Stop::OutputFull) {
            out.resize(out.size() * 2);
            continue;
        }
        // Cut to the bytes written, so that what the handler appends lands directly behind them.
        out.resize(written);
        // The handler may ask to pass over more than is left; the limit keeps remove_prefix within
        // the input.
        const std::size_t skipped = std::min(input.size(), unconvertible(input, out));
        written = out.size();
        out.resize(written + Room(input.size()));
        input.remove_prefix(skipped);
    }
    out.resize(written);
    return out;
}

std::string_view BeforeFirstZero(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

// The first whole character of UTF-8 bytes.
QString FirstCharacter(std::string_view utf8)
{
    // Four bytes hold the longest UTF-8 character. A following character cut short here does no
    // harm, as only the first is kept: two QChars for a surrogate pair, otherwise one.
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(std::min<std::size_t>(utf8.size(), 4)));
    return text.left(!text.isEmpty() && text.front().isHighSurrogate() ? 2 : 1);
}

std::size_t Utf8Size(const QString& character) { return static_cast<std::size_t>(character.toUtf8().size()); }

bool IsUtf8Name(QString name)
{
    name = name.toUpper();
    name.remove('-');
    name.remove('_');
    return name == QLatin1String("UTF8");
}

// Every ASCII character but NUL, as wide text and as bytes.
QString AsciiCharacters()
{
    QString text;
    // Starts at 1 because Encode and Decode stop at NUL, which would leave nothing to compare.
    for (char16_t c = 1; c < 0x80; ++c)
        text += QChar(c);
    return text;
}

bool KeepsAscii(const TextEncoding& encoding)
{
    const QString ascii = AsciiCharacters();
    try {
        // UTF-16, for example, fails here because it writes "A" as two bytes.
        return encoding.Encode(ascii) == ascii.toStdString() && encoding.Decode(ascii.toStdString()) == ascii;
    } catch (const UnrepresentableCharacter&) {
        return false;
    }
}

} // namespace

TextEncoding TextEncoding::Named(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (IsUtf8Name(trimmed))
        return Utf8();
    // Plain ASCII names pass through toLatin1 unchanged on their way to iconv.
    const auto isAsciiName = [&] {
        return std::all_of(trimmed.begin(), trimmed.end(),
                           [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; });
    };
    // The cheap checks come first, so iconv sees only well-formed names. Both directions must
    // open, since Encode needs one and Decode the other.
    if (trimmed.isEmpty() || !isAsciiName() || !Opens(trimmed, kUtf8) || !Opens(kUtf8, trimmed))
        throw UnknownCodePage("\"" + name.toStdString()
                              + "\" is not a code page this system can convert (Windows-1252 or CP932, for example)");
    TextEncoding encoding(trimmed);
    if (!KeepsAscii(encoding))
        throw UnknownCodePage("\"" + name.toStdString()
                              + "\" is not an ANSI code page: it does not keep ASCII characters as they are");
    return encoding;
}

std::string TextEncoding::Encode(const QString& text) const
{
    if (IsUtf8())
        return WideToAnsi(text);
    std::string utf8 = WideToAnsi(text);
    std::string bytes;
    try {
        bytes = Convert(m_name, kUtf8, utf8, [this](std::string_view rest, std::string&) -> std::size_t {
            throw UnrepresentableCharacter(FirstCharacter(rest), m_name);
        });
    } catch (...) {
        // The UTF-8 copy may be a password, so it is wiped on the failing path too.
        WipeBytes(utf8);
        throw;
    }
    WipeBytes(utf8);
    return bytes;
}

QString TextEncoding::Decode(std::string_view bytes) const
{
    if (IsUtf8())
        return AnsiToWide(bytes);
    // One bad byte gives one U+FFFD and reading resumes at the next byte, so a stray byte does not
    // swallow what follows.
    std::string utf8 = Convert(kUtf8, m_name, BeforeFirstZero(bytes), [](std::string_view, std::string& out) {
        out += "\xEF\xBF\xBD"; // U+FFFD
        return std::size_t(1);
    });
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    WipeBytes(utf8);
    return text;
}

bool TextEncoding::Reads(std::string_view bytes) const
{
    if (IsUtf8())
        return QUtf8StringView(bytes.data(), static_cast<qsizetype>(bytes.size())).isValidUtf8();
    bool valid = true;
    // Skipping the rest ends the conversion at the first bad byte. Unlike Decode, this does not
    // stop at a zero byte.
    Convert(kUtf8, m_name, bytes, [&valid](std::string_view rest, std::string&) {
        valid = false;
        return rest.size();
    });
    return valid;
}

QString TextEncoding::FirstUnrepresentable(const QString& text) const
{
    if (IsUtf8())
        return {};
    QString found;
    // Passing over the whole rest keeps a later failure from replacing the first one found.
    Convert(m_name, kUtf8, WideToAnsi(text), [&found](std::string_view rest, std::string&) {
        found = FirstCharacter(rest);
        return rest.size();
    });
    return found;
}

QString TextEncoding::WithUnrepresentableReplaced(const QString& text) const
{
    if (IsUtf8())
        return text;
    // The skip is the character's size in UTF-8: a refused three-byte character becomes a single
    // "?". Decoding the result gives the text as it would read back from the code page, ending at
    // the first NUL.
    return Decode(Convert(m_name, kUtf8, WideToAnsi(text), [](std::string_view rest, std::string& out) {
        out += '?';
        return Utf8Size(FirstCharacter(rest));
    }));
}
