// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/Generation.h"
#include "history/ThinningPolicy.h"

#include <QDateTime>
#include <optional>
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

    // Keeps the notebook as it is now; none when there is no notebook file yet
    // or it could not be kept (the caller's save goes on: the version on disk
    // matters more than its history).
    enum class Link { WherePossible, Never };
    std::optional<Generation> Keep(Link link = Link::WherePossible);
    // Newest first.
    std::vector<Generation> List() const;
    std::optional<Generation> Find(const QString& id) const;
    // Removes what the policy does not keep; returns how many went.
    std::size_t Thin(const ThinningPolicy& policy, const QDateTime& now) const;

private:
    QString FreePath(const QDateTime& time) const;

    QString m_notebookPath;
    QString m_folder;
};
