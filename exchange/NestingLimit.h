// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// How deep an imported document may nest: tree articles (CherryTree), HTML
// elements, Markdown quotes and lists. Readers beneath us (Qt's HTML and
// Markdown importers) spend more than linear time on deep nesting, so a
// document nested past the limit is refused before any of them sees it; the
// depths are measured in one linear pass.
class NestingLimit {
public:
    // Pages (HTML, Markdown): Qt's importers slow down with the depth.
    static constexpr int kMaxDocumentDepth = 1000;
    // Trees of articles, walked by our own readers in linear time: far deeper
    // than any real tree, a bound on what a degenerate one may cost.
    static constexpr int kMaxTreeDepth = 100000;

    // Throws ExchangeError naming the document when `depth` is past `limit`.
    static void Require(const QString& document, int depth, int limit = kMaxDocumentDepth);

    // The deepest nesting of elements, closed by their end tags (and a
    // paragraph, item or cell by the next of its kind right after it).
    static int HtmlDepth(QStringView html);
    // The most quote and list markers that open a line.
    static int MarkdownDepth(QStringView markdown);
};
