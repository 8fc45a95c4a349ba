// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

// A title, file name or message as UTF-8 for a terminal: control characters
// (C0, DEL and C1), which a terminal would obey (clear the screen, set the
// window title, move the cursor, start a new line), the line and paragraph
// separators, and the bidirectional controls (U+202A-U+202E, U+2066-U+2069),
// which would make a name read as another, are shown as escapes instead:
// "\x1B", "\u009B", "\u202E". Everything else, backslashes included, stays
// as it is; --json output is the exact text. Every name the CLI prints goes
// through here.
std::string TerminalSafe(const QString& text);
