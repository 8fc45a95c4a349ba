// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <string_view>

// The byte encoding that stands for the ANSI code page of the notebook
// format: UTF-8 (this program's own notebooks), or a legacy code page such as
// Windows-1252 or CP932 for notebooks written on Windows, converted through
// iconv. Unlike the code-page conversion of Windows, nothing is turned into a
// default character silently: a character that the code page cannot hold is
// refused with UnrepresentableCharacter.
class TextEncoding {
public:
    TextEncoding() = default; // UTF-8
    static TextEncoding Utf8() { return {}; }
    // Throws UnknownCodePage when iconv does not know the name or the code
    // page does not keep ASCII as it is (the format's markup and keys are ASCII).
    static TextEncoding Named(const QString& name);

    const QString& Name() const { return m_name; }
    bool IsUtf8() const { return m_name == QLatin1String(kUtf8Name); }
    bool operator==(const TextEncoding& other) const { return m_name == other.m_name; }

    // The text before its first NUL; throws UnrepresentableCharacter.
    std::string Encode(const QString& text) const;
    // The bytes before the first zero byte; bytes that form no character
    // become U+FFFD.
    QString Decode(std::string_view bytes) const;
    // Whether every byte belongs to a character of this encoding.
    bool Reads(std::string_view bytes) const;
    // The first character (a whole code point) that Encode refuses, or empty.
    QString FirstUnrepresentable(const QString& text) const;
    // The text with every character that Encode refuses replaced by "?".
    QString WithUnrepresentableReplaced(const QString& text) const;

private:
    static constexpr const char* kUtf8Name = "UTF-8";
    explicit TextEncoding(QString name) : m_name(std::move(name)) {}

    QString m_name = QLatin1String(kUtf8Name);
};
