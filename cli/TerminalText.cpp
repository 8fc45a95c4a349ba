// SPDX-License-Identifier: GPL-3.0-or-later
#include "TerminalText.h"

namespace {

bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

QString Escape(char16_t c)
{
    const QString hex = QString::number(c, 16).toUpper();
    return c < 0x80 ? "\\x" + hex.rightJustified(2, '0') : "\\u" + hex.rightJustified(4, '0');
}

} // namespace

std::string TerminalSafe(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text)
        shown += IsControl(c.unicode()) ? Escape(c.unicode()) : QString(c);
    return shown.toStdString();
}
