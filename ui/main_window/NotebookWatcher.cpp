// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/NotebookWatcher.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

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
    m_known = Identity();
    if (path.isEmpty())
        return;
    m_watcher.addPath(QFileInfo(path).absolutePath());
    if (QFileInfo::exists(path))
        m_watcher.addPath(path);
}

QString NotebookWatcher::Identity() const
{
    struct stat info {};
    if (m_path.isEmpty() || ::stat(QFile::encodeName(m_path).constData(), &info) != 0)
        return {};
    return QString("%1:%2:%3.%4").arg(info.st_ino).arg(info.st_size).arg(info.st_mtim.tv_sec).arg(info.st_mtim.tv_nsec);
}

void NotebookWatcher::OnEvent()
{
    if (m_path.isEmpty())
        return;
    m_watcher.removePath(m_path);
    if (QFileInfo::exists(m_path))
        m_watcher.addPath(m_path);
    const QString now = Identity();
    if (now == m_known)
        return;
    m_known = now;
    emit ChangedOutside();
}
