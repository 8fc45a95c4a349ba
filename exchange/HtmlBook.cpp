// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/HtmlBook.h"

QString HtmlBook::AnchorOf(std::size_t index) { return QStringLiteral("article-%1").arg(index + 1); }

QString HtmlBook::Build(const QString& bookTitle, const std::vector<StoredArticle>& articles, Breaks breaks,
                        const BodyFormats::PictureAddress& address)
{
    const QString name = bookTitle.toHtmlEscaped();
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                                  "<body>\n<h1>%1</h1>\n<h2>Contents</h2>\n<ul>\n")
                       .arg(name);
    for (std::size_t i = 0; i < articles.size(); ++i)
        html += QStringLiteral("<li><a href=\"#%1\">%2</a></li>\n").arg(AnchorOf(i), articles[i].title.toHtmlEscaped());
    html += QStringLiteral("</ul>\n");
    const QString headingStyle =
        breaks == Breaks::PagePerArticle ? QStringLiteral(" style=\"page-break-before: always\"") : QString();
    for (std::size_t i = 0; i < articles.size(); ++i) {
        html += QStringLiteral("<h2 id=\"%1\"%2><a name=\"%1\"></a>%3</h2>\n")
                    .arg(AnchorOf(i), headingStyle, articles[i].title.toHtmlEscaped());
        html += QStringLiteral("<div>%1</div>\n").arg(BodyFormats::HtmlFragment(articles[i].body, address));
    }
    return html + QStringLiteral("</body></html>\n");
}
