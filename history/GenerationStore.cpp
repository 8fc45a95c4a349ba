// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/GenerationStore.h"

#include "history/GenerationThinning.h"
#include "storage/FileDescriptor.h"
#include "storage/Folders.h"
#include "storage/HistoryFolder.h"
#include "storage/RegularFile.h"
#include "storage/StorageError.h"
#include "storage/TemporaryFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const kTimeFormat = "yyyyMMdd-HHmmss-zzz";
const char* const kExtension = ".SP";
// What the temporary file of a generation is named after (see TemporaryFiles).
const char* const kTemporaryName = "generation";

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

bool IsGenerationFile(const QFileInfo& file)
{
    struct stat info {};
    return ::lstat(Native(file.absoluteFilePath()).constData(), &info) == 0 && S_ISREG(info.st_mode)
        && info.st_uid == ::geteuid();
}

Generation GenerationOf(const QFileInfo& file)
{
    return {file.completeBaseName(), file.absoluteFilePath(), file.lastModified().toUTC(), file.size()};
}

QDateTime ModifiedTime(const struct stat& info)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000, Qt::UTC);
}

QString ErrnoReason(const char* step) { return QString::fromStdString(step + (": " + ErrnoText())); }

} // namespace

GenerationStore::GenerationStore(const QString& productTitle, const QString& notebookPath)
    : m_notebookPath(FullNotebookPath(notebookPath))
{
    const QString working = WorkingFolderPath(productTitle);
    m_folder = working.isEmpty() ? QString() : HistoryFolderPath(working, m_notebookPath);
}

QString GenerationStore::FreePath(const QDateTime& time) const
{
    // Ids sort by time; the number tells apart versions written in the same
    // millisecond. Anything at all at a name (a dangling link too) takes it.
    const QString stem = m_folder + "/" + time.toUTC().toString(kTimeFormat) + "-";
    struct stat info {};
    int number = 1;
    while (::lstat(Native(stem + QString::number(number) + kExtension).constData(), &info) == 0)
        ++number;
    return stem + QString::number(number) + kExtension;
}

QString GenerationStore::CopyPrivately(int notebook, const struct stat& info, const QString& to)
{
    // Written under a temporary name and flushed before it takes its own, so
    // that a generation by its name is always whole, also after a crash.
    const std::string folder = Native(QFileInfo(to).path()).toStdString();
    RemoveStaleTemporaryFiles(folder, kTemporaryName);
    std::string temporary;
    FileDescriptor copy = CreateTemporaryFile(folder, kTemporaryName, temporary);
    if (!copy.IsOpen())
        return ErrnoReason("cannot make a copy in the history");
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    // Never over a file that is there, nor through a link put at its name.
    if (CopyWholeFile(notebook, copy.get()) && ::futimens(copy.get(), times) == 0 && FlushFile(copy.get())
        && copy.Close() && RenameWithoutReplacing(temporary, Native(to).toStdString()))
        return {};
    const QString reason = ErrnoReason("cannot copy the notebook into the history");
    RemoveFile(temporary);
    return reason;
}

GenerationStore::Kept GenerationStore::Keep(Link link)
{
    const RegularFile notebook = RegularFile::Open(m_notebookPath.toStdString(), O_RDONLY);
    if (!notebook.IsOpen())
        return {}; // nothing to keep yet; a file the save itself refuses is told by the save
    if (m_folder.isEmpty())
        return {std::nullopt, QStringLiteral("there is no working folder to keep it in")};
    const std::string refused = MakeHistoryFolder(m_folder);
    if (!refused.empty())
        return {std::nullopt, QString::fromStdString(refused)};
    const QString path = FreePath(ModifiedTime(notebook.Info()));
    const bool linked =
        link == Link::WherePossible && LinkFile(Native(m_notebookPath).toStdString(), Native(path).toStdString());
    if (!linked) {
        const QString problem = CopyPrivately(notebook.fd(), notebook.Info(), path);
        if (!problem.isEmpty())
            return {std::nullopt, problem};
    }
    SyncFolder(m_folder.toStdString());
    return {GenerationOf(QFileInfo(path)), {}};
}

std::vector<Generation> GenerationStore::List() const
{
    std::vector<Generation> generations;
    if (m_folder.isEmpty())
        return generations;
    const std::string problem = HistoryFolderProblem(m_folder);
    if (!problem.empty())
        throw FolderRefused(m_folder, problem);
    const auto files = QDir(m_folder).entryInfoList({QString("*") + kExtension}, QDir::Files | QDir::NoSymLinks,
                                                    QDir::Name | QDir::Reversed);
    for (const QFileInfo& file : files) {
        if (IsGenerationFile(file))
            generations.push_back(GenerationOf(file));
    }
    return generations;
}

std::optional<Generation> GenerationStore::Find(const QString& id) const
{
    for (const Generation& generation : List()) {
        if (generation.id == id)
            return generation;
    }
    return std::nullopt;
}

std::size_t GenerationStore::Thin(const ThinningPolicy& policy, const QDateTime& now) const
{
    const auto removed = GenerationThinning(policy).ToRemove(List(), now);
    for (const Generation& generation : removed)
        RemoveFile(Native(generation.path).toStdString());
    return removed.size();
}
