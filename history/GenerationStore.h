// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/Generation.h"
#include "history/ThinningPolicy.h"

#include <QDateTime>
#include <optional>
#include <sys/stat.h>
#include <vector>

// The kept versions of one notebook, in
// "<data folder>/VOLRA QUILLSAFE/history/<file name>-<short hash of its full path>/".
// A generation is the notebook file as it was, never anything deciphered: a
// hard link to it where the file system allows (the next save renames a new
// file over the notebook, so the link keeps the old one at no cost), else a copy.
class GenerationStore {
public:
    // `productTitle` names the folder under the data folder.
    GenerationStore(const QString& productTitle, const QString& notebookPath);

    const QString& Folder() const { return m_folder; }

    // Keeps the notebook as it is now. The caller's save goes on whatever
    // happens here (the version on disk matters more than its history), but
    // a version that could not be kept is told: `problem` says why (no
    // working folder, a history folder refused, a full disk, permissions).
    // Neither is set when there is no notebook file yet.
    struct Kept {
        std::optional<Generation> generation;
        QString problem;
    };
    enum class Link { WherePossible, Never };
    Kept Keep(Link link = Link::WherePossible);
    // Newest first: only regular files of ours; a link, a pipe or a device
    // put in the folder is never listed (nor followed, nor restored). Throws
    // FolderRefused when the history folder itself is not ours.
    std::vector<Generation> List() const;
    std::optional<Generation> Find(const QString& id) const;
    // Removes what the policy does not keep; returns how many went.
    std::size_t Thin(const ThinningPolicy& policy, const QDateTime& now) const;

private:
    QString FreePath(const QDateTime& time) const;
    // Copies the open notebook to a new file at `to`; empty text, or why not.
    static QString CopyPrivately(int notebook, const struct stat& info, const QString& to);

    QString m_notebookPath;
    QString m_folder;
};
