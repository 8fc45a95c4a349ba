// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "richtext/Picture.h"

#include <QString>
#include <functional>
#include <string>
#include <string_view>

class QTextDocument;

// A body (RTF) in the formats of other programs and back, through
// our Markdown writer (MarkdownWriter) and QTextDocument's HTML writer and readers.
class BodyFormats {
public:
    // The address a page refers to a picture's image by (see ExportPictures).
    using PictureAddress = std::function<QString(const Picture& picture)>;

    static QString PlainText(std::string_view rtf);
    // Pictures as images; one that is not PNG or JPEG as its box, the
    // image's text naming its kind.
    static QString Markdown(std::string_view rtf, const PictureAddress& address);
    // A whole HTML page carrying the title in its head, not in its text.
    static QString HtmlPage(std::string_view rtf, const QString& title, const PictureAddress& address);
    // What goes between <body> and </body>, to put into a larger page.
    static QString HtmlFragment(std::string_view rtf, const PictureAddress& address);

    static std::string RtfOfPlainText(const QString& text);
    static std::string RtfOfMarkdown(const QString& markdown);
    static std::string RtfOfHtml(const QString& html);

private:
    static void Load(QTextDocument& document, std::string_view rtf);
    static void PointPicturesAt(QTextDocument& document, const PictureAddress& address);
};
