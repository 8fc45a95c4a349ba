// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/NOTEBOOK_CORE.h"

#include <QByteArray>
#include <QString>
#include <vector>

// Reads an unprotected CherryTree XML document (.ctd): every node an article
// titled by its path in the tree, "Parent / Child", in tree order. The tree
// is walked with a stack of its own, whatever its depth. Throws ExchangeError.
class CherryTreeXmlReader {
public:
    // `titlePrefix` goes before every title ("Folder / "), or is empty.
    static std::vector<StoredArticle> Read(const QString& path, const QString& titlePrefix);
    // The same over the document's bytes; `path` names it in a refusal.
    static std::vector<StoredArticle> ReadDocument(const QByteArray& bytes, const QString& path,
                                                   const QString& titlePrefix);
};
