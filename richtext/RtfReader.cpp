// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/RtfReader.h"

#include "richtext/CodePageDecoder.h"
#include "richtext/RtfParser.h"

#include <QByteArrayView>
#include <QStringDecoder>

namespace {

// Sorts a body by its opening bytes and hands it to a new RtfParser or to DecodePlainText. Both
// entry points use the same test, so they agree on which bodies are RTF.
constexpr int kWindowsLatin1 = 1252;

QString DecodePlainText(std::string_view bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (!utf8.hasError())
        return text;
    // The failed attempt may have left text with replacement characters, so it is dropped and all
    // the bytes are decoded again.
    text.clear();
    CodePageDecoder().Decode(kWindowsLatin1, bytes, text);
    return text;
}

} // namespace

bool RtfReader::LooksLikeRtf(std::string_view bytes) { return bytes.starts_with("{\\rtf"); }

RichTextDocument RtfReader::Read(std::string_view bytes)
{
    if (LooksLikeRtf(bytes))
        return RtfParser(bytes).Parse();
    return RichTextDocument::FromPlainText(DecodePlainText(bytes));
}

QString RtfReader::PlainText(std::string_view bytes)
{
    if (LooksLikeRtf(bytes))
        return RtfParser(bytes).ParsePlainText();
    return RichTextDocument::FromPlainText(DecodePlainText(bytes)).PlainText();
}
