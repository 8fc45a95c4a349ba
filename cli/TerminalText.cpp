// SPDX-License-Identifier: GPL-3.0-or-later
#include "TerminalText.h"

namespace {

// C0, DEL and C1 controls, the line and paragraph separators, and the
// bidirectional embeddings, overrides and isolates, which reorder what
// follows them on the line.
bool IsControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2066 && c <= 0x2069);
}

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
