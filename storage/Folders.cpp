// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/Folders.h"

#include "storage/PrivateFolder.h"

#include <QDir>
#include <QStandardPaths>

// Builds folder paths from Qt's standard locations, ending them in "/" so that a file name can be
// appended directly.
QString WorkingFolderPath(const QString& productTitle, QString* problem)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = data + "/" + productTitle + "/";
    // Empty text means the folder may be used. The empty data location is caught first, since the
    // path would otherwise start at the root of the file system.
    const std::string refusal =
        data.isEmpty() ? "the platform names no data folder" : MakePrivateFolder(folder.toStdString());
    // Written on success too, which clears an earlier message.
    if (problem)
        *problem = QString::fromStdString(refusal);
    return refusal.empty() ? folder : QString();
}

QString DesktopFolderPath()
{
    QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (desktop.isEmpty())
        desktop = QDir::homePath();
    return desktop + "/";
}

QString FileNameOfPath(const QString& path) { return path.mid(path.lastIndexOf('/') + 1); }
