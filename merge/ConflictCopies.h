// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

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
    // The conflict copies in the notebook's folder, by name.
    static QStringList Beside(const QString& notebookPath);
    // Moves a merged copy into the notebook's history folder (storage/HistoryFolder) under a name that says what
    // it is; the new path, or empty when it could not be moved (it then stays).
    static QString MoveToHistory(const QString& workingFolder, const QString& notebookPath, const QString& copyPath);
};
