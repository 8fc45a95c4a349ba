// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crypto/TextEncoding.h"

#include <QString>

// SHA-512 of the text in the encoding (UTF-8: WideToAnsi), Base64 with a line feed after 72 characters
// and one at the end: always 90 characters.
QString DigestText(const QString& text, const TextEncoding& encoding = TextEncoding::Utf8());
