// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "richtext/RichTextDocument.h"

#include <string>

// Writes a body as 7-bit RTF: a font table, a colour table and one \par-ended
// paragraph per paragraph of the document, each run in a group of its own
// carrying its format. Every character outside printable ASCII is written as
// \uN with a one-character ASCII fallback (\uc1), so the bytes survive any
// ANSI code page unchanged. Paragraphs carry their formats after \pard,
// lists a list table entry each (\ls, \ilvl, with \listtext for older
// readers), tables \trowd...\cell...\row with ruled cells, pictures
// \pict groups in hexadecimal; objects that are not drawn are written back as
// the RTF they came as. The document is expected in the canonical form that
// the reader and RichTextConverter give (RichTextDocument::Normalize).
class RtfWriter {
public:
    static std::string Write(const RichTextDocument& document);
};
