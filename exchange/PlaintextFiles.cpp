// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/PlaintextFiles.h"

#include "exchange/ExchangeError.h"
#include "storage/FileAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

// Prepares private places for exported text and fills them. CreatePrivateFolder settles the
// folder, and Write then puts single files down, narrowing an old file's bits before the new bytes
// go in. A failed step throws, so a normal return means the folder or file is ready.
constexpr QFile::Permissions kOwnerFile = QFile::ReadOwner | QFile::WriteOwner;
// Entering a folder takes the execute bit: 0600 with 0100 added gives 0700.
constexpr QFile::Permissions kOwnerFolder = kOwnerFile | QFile::ExeOwner;

} // namespace

void PlaintextFiles::CreatePrivateFolder(const QString& path)
{
    QDir folder(path);
    if (folder.exists()) {
        // Hidden and system entries count, so a folder holding only a dot file is refused; without
        // NoDotAndDotDot no folder would pass as empty.
        if (!folder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            throw ExchangeError(QStringLiteral("%1 is not empty; choose a new or empty folder").arg(path));
    } else if (!QDir().mkpath(path)) {
        throw ExchangeError::UnusableFile(QStringLiteral("cannot create the folder %1").arg(path));
    }
    // Needed on both paths: a folder found empty may be open to others, and mkpath makes a new one
    // with default bits.
    if (!QFile::setPermissions(path, kOwnerFolder))
        throw ExchangeError::UnusableFile(QStringLiteral("cannot make %1 private to its owner").arg(path));
}

void PlaintextFiles::Write(const QString& path, std::string_view bytes)
{
    AtomicFileWriter writer(path);
    // An existing file is replaced with owner-only bits before the words go
    // in; the writer has refused by now a path it does not write through.
    if (writer.Error().empty() && QFile::exists(path) && !QFile::setPermissions(path, kOwnerFile))
        throw ExchangeError::UnusableFile(QStringLiteral("cannot make %1 private to its owner").arg(path));
    if (!writer.Write(bytes) || !writer.Commit())
        throw ExchangeError::UnusableFile(
            QStringLiteral("cannot write %1: %2").arg(path, QString::fromStdString(writer.Error())));
}

QString PlaintextFiles::Warning()
{
    return QCoreApplication::translate("PlaintextFiles",
                                       "Exported files are not enciphered: anyone who can read them reads your notes. "
                                       "They are created readable by you only; keep them somewhere safe and delete "
                                       "them when done.");
}
