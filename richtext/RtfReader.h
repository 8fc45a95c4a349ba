// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "richtext/RichTextDocument.h"

#include <string_view>

// Reads a body: RTF as this program and other word processors and rich-text
// controls write it, or, when the bytes do not start with "{\rtf", plain text
// (UTF-8 when valid, else Windows-1252). Never fails: whatever cannot be read
// is left out. Time is linear in the input and memory a small multiple of it,
// whatever the nesting, control words or numbers in the input.
class RtfReader {
public:
    static RichTextDocument Read(std::string_view bytes);
    // Read(bytes).PlainText(), without building the runs, formats and
    // picture data that the plain text does not show (RtfParser::ParsePlainText).
    static QString PlainText(std::string_view bytes);
    static bool LooksLikeRtf(std::string_view bytes);
};
