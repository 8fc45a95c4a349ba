// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QTextDocument;

// The one place where the window turns an article body between the body
// editor's document and its stored form (RTF bytes).
namespace ArticleBodyCodec {

std::string ToStoredBody(const QTextDocument& document);
// Replaces the whole content of the document.
void ShowStoredBody(QTextDocument& document, const std::string& body);

} // namespace ArticleBodyCodec
