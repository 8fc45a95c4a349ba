// SPDX-License-Identifier: GPL-3.0-or-later
#include "merge/ConflictCopies.h"

#include "storage/FileDescriptor.h"
#include "storage/HistoryFolder.h"
#include "storage/PrivateFolder.h"
#include "storage/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why the file is not taken as a conflict copy of a notebook of `owner`; empty when it is.
QString RefusalOf(const QString& path, uid_t owner)
{
    struct stat info {};
    // lstat examines the entry itself, so a symbolic link is judged as a link and not by the file
    // it points to.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QString::fromStdString("it cannot be examined: " + ErrnoText());
    const std::string kind = RegularFile::KindRefusal(info);
    if (!kind.empty())
        return QString::fromStdString(kind);
    if (info.st_uid != owner)
        return "it belongs to another user than the notebook";
    return {};
}

} // namespace

bool ConflictCopies::IsConflictCopy(const QString& notebook, const QString& candidate)
{
    const QFileInfo file(notebook);
    // The suffix is what follows the last dot: "a.b.txt" gives the name "a.b" and the extension
    // ".txt", both escaped so that their dots match only dots.
    const QString extension = file.suffix().isEmpty() ? QString() : "\\." + QRegularExpression::escape(file.suffix());
    const QString name = QRegularExpression::escape(file.completeBaseName());
    // For "notes.txt" the four forms accept, in order,
    // "notes.sync-conflict-20240131-101500-AB12.txt", "notes (conflicted copy 2024-01-31
    // 101500).txt", "notes_conflict-20240131-101500.txt" and "notes (laptop conflicted copy
    // 2024-01-31).txt". One of these markers is required, so the notebook's own name does not
    // match.
    const QString pattern = "^" + name + "(?:" + R"(\.sync-conflict-\d{8}-\d{6}-[A-Za-z0-9]+)"
        + R"(| \(conflicted copy \d{4}-\d{2}-\d{2} \d{6}\))" + R"(|_conflict-\d{8}-\d{6})"
        + R"(| \([^()]*conflicted copy \d{4}-\d{2}-\d{2}\))" + ")" + extension + "$";
    return QRegularExpression(pattern).match(candidate).hasMatch();
}

ConflictCopies::Found ConflictCopies::Beside(const QString& notebookPath)
{
    const QFileInfo notebook(notebookPath);
    struct stat notebookInfo {};
    // stat follows a link here, so the owner is that of the file behind it; if the call fails, the
    // effective user is taken instead.
    const uid_t owner =
        ::stat(QFile::encodeName(notebookPath).constData(), &notebookInfo) == 0 ? notebookInfo.st_uid : ::geteuid();
    Found found{{}, {}, {owner}};
    const QDir folder = notebook.absoluteDir();
    // Hidden and System bring in dot files, pipes and broken links, so that an odd entry with a
    // matching name reaches RefusalOf instead of passing unseen.
    const auto everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString& name : folder.entryList(everything, QDir::Name)) {
        if (!IsConflictCopy(notebook.fileName(), name))
            continue;
        const QString path = folder.filePath(name);
        const QString reason = RefusalOf(path, owner);
        if (reason.isEmpty())
            found.copies << path;
        else
            found.skipped.push_back({path, reason});
    }
    return found;
}

QString ConflictCopies::MoveToHistory(const QString& workingFolder, const QString& notebookPath,
                                      const QString& copyPath)
{
    if (workingFolder.isEmpty())
        return {};
    // A folder of their own, so the history's listing of generations does not take them for versions.
    const QString history = HistoryFolderPath(workingFolder, notebookPath);
    const QString folder = history + "/merged-conflict-copies";
    // Both calls return empty text on success. The history folder comes first because the other
    // lies inside it.
    if (!MakeHistoryFolder(history).empty() || !MakePrivateFolder(folder.toStdString()).empty())
        return {};
    const QString name = QFileInfo(copyPath).fileName();
    QString target = folder + "/merged conflict copy " + name;
    // Numbering starts at 2: when "merged conflict copy X" is taken, "merged conflict copy (2) X"
    // is tried, then "(3)".
    for (int number = 2; QFileInfo::exists(target); ++number)
        target = folder + "/merged conflict copy (" + QString::number(number) + ") " + name;
    // The name was free when looked up but may have been taken since, so the rename must not
    // replace; an empty result tells the caller that the move failed.
    return RenameWithoutReplacing(copyPath.toStdString(), target.toStdString()) ? target : QString();
}
