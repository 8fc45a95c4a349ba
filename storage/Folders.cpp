#include "storage/Folders.h"

#include <QDir>
#include <QStandardPaths>
#include <ctime>
#include <stdexcept>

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

QString MakeTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    if (now == static_cast<std::time_t>(-1) || !::localtime_r(&now, &local))
        throw std::invalid_argument("the local time cannot be determined");
    char buffer[32];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y%m%d%H%M%S", &local);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(length));
}

QString FileNameOfPath(const QString& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}
