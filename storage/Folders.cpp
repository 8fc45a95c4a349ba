// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/Folders.h"

#include <QDir>
#include <QStandardPaths>

QString WorkingFolderPath(const QString& productTitle)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return {};
    const QString folder = data + "/" + productTitle + "/";
    QDir().mkpath(folder); // failing here shows later, when the settings file cannot be written
    return folder;
}

QString DesktopFolderPath()
{
    QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (desktop.isEmpty())
        desktop = QDir::homePath();
    return desktop + "/";
}

QString FileNameOfPath(const QString& path) { return path.mid(path.lastIndexOf('/') + 1); }
