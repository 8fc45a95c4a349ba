// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/PlaintextFolder.h"

#include "exchange/ExchangeError.h"
#include "exchange/PlaintextFiles.h"
#include "storage/FileAccess.h"
#include "storage/TemporaryFiles.h"

#include <QDir>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

ExchangeError FailureOf(const QString& what, const QString& path)
{
    return ExchangeError(QStringLiteral("%1 %2: %3").arg(what, path, QString::fromStdString(ErrnoText())));
}

} // namespace

PlaintextFolder::PlaintextFolder(const QString& path) : m_path(path) { PlaintextFiles::CreatePrivateFolder(path); }

QString PlaintextFolder::Write(const QString& name, std::string_view bytes)
{
    const QString path = QDir(m_path).filePath(name);
    std::string temporary;
    FileDescriptor file = CreateTemporaryFile(m_path.toStdString(), name.toStdString(), temporary);
    if (!file.IsOpen())
        throw FailureOf(QStringLiteral("cannot write"), path);
    const bool written = WriteAll(file.get(), bytes) && file.Close();
    if (!written || ::rename(temporary.c_str(), path.toStdString().c_str()) != 0) {
        const ExchangeError error = FailureOf(QStringLiteral("cannot write"), path);
        ::unlink(temporary.c_str());
        throw error;
    }
    return path;
}

void PlaintextFolder::Finish()
{
    const FileDescriptor folder(::open(m_path.toStdString().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.IsOpen() || ::syncfs(folder.get()) != 0)
        throw FailureOf(QStringLiteral("cannot flush the exported files to disk in"), m_path);
}
