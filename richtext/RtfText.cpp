// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/RtfText.h"

#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

// Forwards each conversion in one call, building a RichTextDocument first when the result is RTF.
QString PlainTextOfRtf(std::string_view rtf) { return RtfReader::PlainText(rtf); }

std::string RtfFromPlainText(QStringView text) { return RtfWriter::Write(RichTextDocument::FromPlainText(text)); }
