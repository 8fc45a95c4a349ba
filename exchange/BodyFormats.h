// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "richtext/Picture.h"

#include <QString>
#include <QByteArray>
#include <functional>
#include <optional>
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
    // Pictures as images, the image's text numbering them; one that is not
    // PNG or JPEG as its box, the image's text naming its kind.
    static QString Markdown(std::string_view rtf, const PictureAddress& address);
    // A whole HTML page carrying the title in its head, not in its text.
    static QString HtmlPage(std::string_view rtf, const QString& title, const PictureAddress& address);
    // What goes between <body> and </body>, to put into a larger page.
    static QString HtmlFragment(std::string_view rtf, const PictureAddress& address);

    // The bytes of a picture that a page names by a relative path; nothing
    // when it cannot be read.
    using PictureFile = std::function<std::optional<QByteArray>(const QString& path)>;

    static std::string RtfOfPlainText(const QString& text);
    // Links keep their address. Pictures named by a data: address or a
    // relative path become pictures; one that cannot be read or is no image
    // becomes a marker naming it, and one on the web is not fetched.
    static std::string RtfOfMarkdown(const QString& markdown, const PictureFile& pictureFile = NoPictureFiles);
    static std::string RtfOfHtml(const QString& html, const PictureFile& pictureFile = NoPictureFiles);
    static std::optional<QByteArray> NoPictureFiles(const QString&) { return std::nullopt; }

private:
    static void Load(QTextDocument& document, std::string_view rtf);
    static void PointPicturesAt(QTextDocument& document, const PictureAddress& address);
    static void LoadPictures(QTextDocument& document, const PictureFile& pictureFile);
    static std::string RtfOfImported(QTextDocument& document, const PictureFile& pictureFile);
};
