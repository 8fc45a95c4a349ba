// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editors/ArticleBodyCodec.h"

#include "richtext/qt/RichTextConverter.h"

namespace ArticleBodyCodec {

// Hands both directions to RichTextConverter: a document is saved as RTF bytes, and such bytes are
// loaded into a document.
std::string ToStoredBody(const QTextDocument& document) { return RichTextConverter::SaveRtf(document); }

void ShowStoredBody(QTextDocument& document, const std::string& body) { RichTextConverter::LoadRtf(document, body); }

} // namespace ArticleBodyCodec
