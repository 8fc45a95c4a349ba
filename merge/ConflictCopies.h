// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/RequiredOwner.h"

#include <QString>
#include <QStringList>
#include <vector>

// The copies that sync programs leave beside a notebook when it was changed
// on two machines at once, found by their names:
//   Syncthing            NAME.sync-conflict-YYYYMMDD-HHMMSS-DEVICE.SP
//   Nextcloud, ownCloud  NAME (conflicted copy YYYY-MM-DD HHMMSS).SP
//                        NAME_conflict-YYYYMMDD-HHMMSS.SP
//   Dropbox              NAME (… conflicted copy YYYY-MM-DD).SP
class ConflictCopies {
public:
    // Whether the file named `candidate` is a conflict copy of the notebook file named `notebook`.
    static bool IsConflictCopy(const QString& notebook, const QString& candidate);
    // A file named like a conflict copy that is not taken, and why.
    struct Skipped {
        QString path;
        QString reason;
    };
    struct Found {
        QStringList copies; // by name
        std::vector<Skipped> skipped;
        RequiredOwner owner; // the notebook's owner: each copy is read only as a file of his
    };
    // The conflict copies in the notebook's folder. Others may write there
    // (a group's folder, a sync peer, who can plant a link named like a copy
    // that leads to a notebook of ours), so only a regular file of the
    // notebook's owner is taken: a link, a special file or another user's file
    // is skipped.
    static Found Beside(const QString& notebookPath);
    // Moves a merged copy into the notebook's history folder (storage/HistoryFolder) under a name that says what
    // it is; the new path, or empty when it could not be moved (it then stays).
    static QString MoveToHistory(const QString& workingFolder, const QString& notebookPath, const QString& copyPath);
};
