// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/PlaintextFolder.h"

#include "exchange/ExchangeError.h"
#include "exchange/PlaintextFiles.h"
#include "storage/FileAccess.h"
#include "storage/TemporaryFiles.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes the files of one export into a folder that the constructor has made private. A subfolder
// has to exist before a file is written below it, and Finish comes after the last file. Failed
// system calls become exceptions here, worded from errno, so FailureOf must run before anything
// else can change it.
ExchangeError FailureOf(const QString& what, const QString& path)
{
    return ExchangeError::UnusableFile(
        QStringLiteral("%1 %2: %3").arg(what, path, QString::fromStdString(ErrnoText())));
}

} // namespace

PlaintextFolder::PlaintextFolder(const QString& path) : m_path(path) { PlaintextFiles::CreatePrivateFolder(path); }

QString PlaintextFolder::Write(const QString& name, std::string_view bytes)
{
    const QString path = QDir(m_path).filePath(name);
    std::string temporary;
    const QFileInfo place(path);
    FileDescriptor file = CreateTemporaryFile(place.path().toStdString(), place.fileName().toStdString(), temporary);
    if (!file.IsOpen())
        throw FailureOf(QStringLiteral("cannot write"), path);
    // Close is checked as well, since some file systems report a failed write only then.
    const bool written = WriteAll(file.get(), bytes) && file.Close();
    if (!written || !ReplaceFile(temporary, path.toStdString())) {
        // Built before the clean-up, because removing the temporary file may overwrite errno.
        const ExchangeError error = FailureOf(QStringLiteral("cannot write"), path);
        RemoveFile(temporary);
        throw error;
    }
    return path;
}

void PlaintextFolder::CreateSubfolder(const QString& name)
{
    const QString path = QDir(m_path).filePath(name);
    // Makes one level only, and a name already taken is an error.
    if (::mkdir(path.toStdString().c_str(), 0700) != 0)
        throw FailureOf(QStringLiteral("cannot create the folder"), path);
}

void PlaintextFolder::Finish()
{
    const FileDescriptor folder(::open(m_path.toStdString().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.IsOpen() || ::syncfs(folder.get()) != 0)
        throw FailureOf(QStringLiteral("cannot flush the exported files to disk in"), m_path);
}
