// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

// One change to a notebook's articles, made by title on the first live article
// that carries it (as saving and deleting in the window do).
struct ArticleEdit {
    enum class Kind { Append, ReplaceBody, Delete, Rename };
    Kind kind = Kind::Append;
    QString title;
    std::string body;      // RTF bytes; unused by Delete and Rename
    QString newTitle = {}; // Rename only
};
