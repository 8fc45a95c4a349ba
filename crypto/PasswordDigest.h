// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// SHA-512 of WideToAnsi(text), Base64 with a line feed after 72 characters
// and one at the end: always 90 characters.
QString DigestText(const QString& text);
