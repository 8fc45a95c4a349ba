/*
 * Turns a document's rich text into the HTML string stored as an article's body, and loads such a
 * string back.
 */
#include "ui/main_window/ArticleBodyCodec.h"

#include <QTextDocument>

namespace ArticleBodyCodec {

std::string ToStoredBody(const QTextDocument& document)
{
    return document.toHtml().toStdString();
}

void ShowStoredBody(QTextDocument& document, const std::string& body)
{
    document.setHtml(QString::fromStdString(body));
}

} // namespace ArticleBodyCodec
