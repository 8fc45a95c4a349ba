// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/FileIdentity.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <optional>

// Tells when another process changed the open notebook. Every save replaces
// the file by a rename, which leaves a watch on the old file: the watch is
// renewed after each event, and the folder is watched too so that the
// renamed-in file is seen. Changes this window made itself are told apart by
// the file's identity (inode, size, time), which the window notes after each
// of its own reads and writes.
class NotebookWatcher : public QObject {
    Q_OBJECT

public:
    explicit NotebookWatcher(QObject* parent = nullptr);

    // Watches `path` (none: empty) and notes its present state as known.
    void Watch(const QString& path);

signals:
    void ChangedOutside();

private:
    void OnEvent();
    QFileSystemWatcher m_watcher;
    QString m_path;
    std::optional<FileIdentity> m_known;
};
