// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/NOTEBOOK_CORE.h"

#include <QString>
#include <vector>

// Reads an unprotected CherryTree SQLite document (.ctb), opened read-only:
// every node an article titled by its path in the tree, in tree order, as
// CherryTreeXmlReader does for .ctd. Throws ExchangeError.
class CherryTreeSqliteReader {
public:
    static std::vector<StoredArticle> Read(const QString& path, const QString& titlePrefix);
};
