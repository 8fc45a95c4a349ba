// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <string_view>

class QTextDocument;

// A body (RTF) in the formats of other programs and back, through
// our Markdown writer (MarkdownWriter) and QTextDocument's HTML writer and readers.
class BodyFormats {
public:
    static QString PlainText(std::string_view rtf);
    static QString Markdown(std::string_view rtf);
    // A whole HTML page carrying the title in its head, not in its text.
    static QString HtmlPage(std::string_view rtf, const QString& title);
    // What goes between <body> and </body>, to put into a larger page.
    static QString HtmlFragment(std::string_view rtf);

    static std::string RtfOfPlainText(const QString& text);
    static std::string RtfOfMarkdown(const QString& markdown);
    static std::string RtfOfHtml(const QString& html);

private:
    static void Load(QTextDocument& document, std::string_view rtf);
};
