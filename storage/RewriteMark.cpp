// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/RewriteMark.h"

#include "storage/FileAccess.h"
#include "storage/FileDescriptor.h"
#include "storage/HistoryFolder.h"
#include "storage/TemporaryFiles.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

namespace {

// A file name and a line end; anything longer is not a mark of ours.
constexpr std::uint64_t kLargestMark = 4096;

QString MarkPath(const QString& copyFolder, const QString& notebookPath)
{
    return QDir(copyFolder).filePath(NotebookKeyName(notebookPath) + ".rewriting");
}

} // namespace

RewriteMark::RewriteMark(const std::string& copyFolder, const std::string& notebookPath, const std::string& copyName)
    : m_path(MarkPath(QString::fromStdString(copyFolder), QString::fromStdString(notebookPath)).toStdString())
{
    // Written whole under a temporary name before it takes its own, so that a
    // crash never leaves a mark that does not name its copy.
    RemoveStaleTemporaryFiles(copyFolder, NameOf(m_path));
    std::string temporary;
    FileDescriptor mark = CreateTemporaryFile(copyFolder, NameOf(m_path), temporary);
    const bool written =
        mark.IsOpen() && WriteAll(mark.get(), copyName + "\n") && FlushFile(mark.get()) && mark.Close();
    if (written && RenameWithoutReplacing(temporary, m_path)) {
        m_ours = true;
        SyncFolder(copyFolder);
        return;
    }
    // An earlier, interrupted rewrite stays marked.
    if (!written || errno != EEXIST)
        m_problem = "cannot mark the rewrite in " + copyFolder + ": " + ErrnoText();
    if (!temporary.empty())
        RemoveFile(temporary);
}

void RewriteMark::Remove()
{
    if (!m_ours)
        return;
    RemoveFile(m_path);
    SyncFolder(FolderOf(m_path));
    m_ours = false;
}

std::optional<RewriteMark::Interrupted> RewriteMark::Find(const QString& copyFolder, const QString& notebookPath)
{
    if (copyFolder.isEmpty())
        return std::nullopt;
    const QString mark = MarkPath(copyFolder, notebookPath);
    if (!FileExists(mark))
        return std::nullopt;
    QString copyName;
    try {
        copyName = QString::fromUtf8(QByteArray::fromStdString(ReadWholeFile(mark, kLargestMark))).trimmed();
    } catch (const std::exception&) {
        // A mark that does not read still says the rewrite was cut off.
    }
    const bool named = !copyName.isEmpty() && !copyName.contains('/');
    return Interrupted{mark, named ? QFileInfo(mark).path() + "/" + copyName : QString()};
}

void RewriteMark::Clear(const Interrupted& interrupted)
{
    RemoveFile(interrupted.mark.toStdString());
    SyncFolder(QFileInfo(interrupted.mark).path().toStdString());
    if (!interrupted.safetyCopy.isEmpty())
        RemoveFile(interrupted.safetyCopy.toStdString());
}
