// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the RTF reader. Besides not crashing, every input must
// give a document that the writer writes as 7-bit RTF and the reader reads
// back unchanged, and the plain-text reading must give the document's text.
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Stored bodies end at their first zero byte (and bodies from files are
    // made storable before they are stored), so the reader never sees one.
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    bytes = bytes.substr(0, bytes.find('\0'));
    const RichTextDocument document = RtfReader::Read(bytes);
    if (RtfReader::PlainText(bytes) != document.PlainText())
        std::abort();
    const std::string rtf = RtfWriter::Write(document);
    if (!std::all_of(rtf.begin(), rtf.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        std::abort();
    const RichTextDocument again = RtfReader::Read(rtf);
    if (!(again == document))
        std::abort();
    return 0;
}
