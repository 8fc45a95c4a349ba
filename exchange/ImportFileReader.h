// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/NOTEBOOK_CORE.h"

#include <QString>
#include <vector>

// Reads one file to import by its extension: .txt (UTF-8, else Windows-1252),
// .md, .html/.htm, .rtf, and CherryTree's .ctd and .ctb. Protected CherryTree
// documents (.ctz, .ctx) and other files throw ExchangeError.
class ImportFileReader {
public:
    // `title` names the article of a one-article file; a CherryTree document's
    // nodes are titled by their paths under `treePrefix`.
    static std::vector<StoredArticle> Read(const QString& path, const QString& title, const QString& treePrefix);
    // One article from bytes read elsewhere (standard input), of the kind a
    // file's extension would say: txt, md, html, htm or rtf.
    static StoredArticle ReadStream(const QByteArray& bytes, const QString& kind, const QString& title);
    static bool CanRead(const QString& path);
    // The whole file, when it is a regular file within the import size
    // limit; throws ExchangeError naming the file and the reason otherwise.
    static QByteArray ReadBytes(const QString& path);

private:
    // Pictures of a page are read relative to `folder`; none when it is empty.
    // `source` names the input in a refusal.
    static std::string Body(const QString& source, const QByteArray& bytes, const QString& suffix,
                            const QString& folder);
};
