// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/NotebookWatcher.h"

#include <QFileInfo>

// Sends file and folder events to one handler, which ignores the path they carry and decides by
// comparing file identities. Watch sets the identity to compare with, and OnEvent emits only when
// the present one differs.
NotebookWatcher::NotebookWatcher(QObject* parent) : QObject(parent)
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &NotebookWatcher::OnEvent);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &NotebookWatcher::OnEvent);
}

void NotebookWatcher::Watch(const QString& path)
{
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    m_path = path;
    m_known = FileIdentity::Of(path);
    if (path.isEmpty())
        return;
    m_watcher.addPath(QFileInfo(path).absolutePath());
    if (QFileInfo::exists(path))
        m_watcher.addPath(path);
}

void NotebookWatcher::OnEvent()
{
    if (m_path.isEmpty())
        return;
    // The old watch may still be on the replaced file, and adding a path already watched does
    // nothing, so it is removed first.
    m_watcher.removePath(m_path);
    if (QFileInfo::exists(m_path))
        m_watcher.addPath(m_path);
    const std::optional<FileIdentity> now = FileIdentity::Of(m_path);
    if (now == m_known)
        return;
    // Noted before the signal, so that file and folder events for one change report it once.
    m_known = now;
    emit ChangedOutside();
}
