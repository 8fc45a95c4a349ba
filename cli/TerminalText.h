// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

// A title as UTF-8 for a terminal: control characters (C0, DEL and C1), which
// a terminal would obey (clear the screen, set the window title, move the
// cursor), are shown as escapes instead: "\x1B", "\u009B". Everything else,
// backslashes included, stays as it is; --json output is the exact text.
std::string TerminalSafe(const QString& text);
