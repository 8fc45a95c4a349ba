// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/NOTEBOOK_CORE.h"
#include "exchange/BodyFormats.h"

#include <QString>
#include <vector>

// One HTML page holding a whole notebook: its name, a table of contents
// linking to every article, then each article under its title as a heading.
// For print, each article starts on a new page.
class HtmlBook {
public:
    enum class Breaks { None, PagePerArticle };
    static QString Build(const QString& bookTitle, const std::vector<StoredArticle>& articles, Breaks breaks,
                         const BodyFormats::PictureAddress& address);
    static QString AnchorOf(std::size_t index); // "article-1", ...
};
