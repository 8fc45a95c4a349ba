// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/NOTEBOOK_CORE.h"
#include "exchange/ExchangeProgress.h"
#include "exchange/ExportTarget.h"

#include <QStringList>
#include <vector>

// Writes a notebook's live articles, in notebook order, as ExportTarget says;
// a folder gets an index.html (see ExportIndex) whatever the format.
// Every file is plaintext and private to its owner (see PlaintextFiles).
class NotebookExporter {
public:
    // The live articles under the core's current password.
    static std::vector<StoredArticle> ReadArticles(NOTEBOOK_CORE& core, const QString& notebook);

    // The files written, in order. Throws ExchangeError when a file cannot be
    // written (every file written so far is then removed, and a folder made
    // for them; the message names any that could not be), or when the
    // progress callback stops the export (files already written stay,
    // listed in the message's folder).
    static QStringList Export(const ExportTarget& target, const QString& bookTitle,
                              const std::vector<StoredArticle>& articles, const ExchangeProgress& progress = {});

private:
    static QStringList ExportFolder(const ExportTarget& target, const QString& bookTitle,
                                    const std::vector<StoredArticle>& articles, const ExchangeProgress& progress);
    // Removes the files of a failed export and the folder made for them; what the message adds about it.
    static QString RemoveWritten(const QStringList& written, const QString& folderMade);
    static std::string ArticleFile(ExportFormat format, const StoredArticle& article);
};
