// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/NOTEBOOK_CORE.h"
#include "exchange/ExchangeProgress.h"

#include <QStringList>
#include <vector>

// Appends files and folders to a notebook as articles. A file is titled by
// its name without extension; a folder's files by their path under it,
// "Folder / Sub / Name" (Folder as the path given names it, see
// FolderNameOf: never the machine's path to it), folders walked in name order with a stack of their
// own (symbolic links are not followed). A folder exported by this program
// comes back under the titles its index holds. A title already present gets
// " (2)", " (3)"... instead of replacing an article.
class NotebookImporter {
public:
    // Every article the paths hold, titles not yet made unique. Throws
    // ExchangeError for a file that cannot be read: nothing is imported then.
    static std::vector<StoredArticle> ReadPaths(const QStringList& paths, const ExchangeProgress& progress = {});
    // Reads the paths and appends their articles in one write under the core's
    // current password; the titles given, in order.
    static QStringList Import(NOTEBOOK_CORE& core, const QString& notebook, const QStringList& paths,
                              const ExchangeProgress& progress = {});
    // Appends articles read already, as Import does; the titles given, in order.
    static QStringList Append(NOTEBOOK_CORE& core, const QString& notebook, std::vector<StoredArticle> articles);

private:
    struct Source {
        QString path;
        QString parentTitle; // empty for a path given by the user
        QString title;       // given by an export index, else from the path
    };
    // The files of an exported folder, under the titles its index gives.
    static bool PushExportedFolder(std::vector<Source>& stack, const QString& folder);
    static std::vector<Source> FilesOf(const QStringList& paths);
};
