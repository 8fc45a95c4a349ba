// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/TextConversion.h"

#include "crypto/WipeBytes.h"

#include <QByteArray>
#include <QStringView>

namespace {

QStringView BeforeFirstNul(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? QStringView(text) : QStringView(text).left(nul);
}

std::string ToStdString(const QByteArray& bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

std::string WideToAnsi(const QString& text)
{
    // UTF-8 never makes a zero byte of anything but NUL, so cutting the wide
    // text at its first NUL also leaves no zero byte in the result. The text
    // may be a password: its bytes go back to the allocator wiped.
    QByteArray utf8 = BeforeFirstNul(text).toUtf8();
    std::string bytes = ToStdString(utf8);
    WipeBytes(utf8);
    return bytes;
}

QString AnsiToWide(std::string_view bytes)
{
    const std::string_view head = bytes.substr(0, bytes.find('\0'));
    return QString::fromUtf8(head.data(), static_cast<qsizetype>(head.size()));
}

std::string StringToBstr(const QString& text) { return ToStdString(text.toUtf8()); }

QString BstrToString(std::string_view bstr)
{
    // In UTF-8 the first NUL character is the first zero byte.
    return AnsiToWide(bstr);
}
