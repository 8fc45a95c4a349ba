// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <string_view>

// UTF-8 stands for the thread's ANSI code page; std::string stands for the
// XML component's string type. The narrow conversions stop at the first NUL.

// Text before its first NUL, as UTF-8 bytes (unpaired surrogates become '?').
std::string WideToAnsi(const QString& text);
// Bytes before the first zero byte, read as UTF-8.
QString AnsiToWide(std::string_view bytes);
// The whole text, embedded NULs included, as UTF-8 for the XML boundary.
std::string StringToBstr(const QString& text);
// The characters before the first NUL of an XML-boundary string.
QString BstrToString(std::string_view bstr);
