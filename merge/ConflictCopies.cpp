// SPDX-License-Identifier: GPL-3.0-or-later
#include "merge/ConflictCopies.h"

#include "storage/HistoryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

bool ConflictCopies::IsConflictCopy(const QString& notebook, const QString& candidate)
{
    const QFileInfo file(notebook);
    const QString extension = file.suffix().isEmpty() ? QString() : "\\." + QRegularExpression::escape(file.suffix());
    const QString name = QRegularExpression::escape(file.completeBaseName());
    const QString pattern = "^" + name + "(?:" + R"(\.sync-conflict-\d{8}-\d{6}-[A-Za-z0-9]+)"
        + R"(| \(conflicted copy \d{4}-\d{2}-\d{2} \d{6}\))" + R"(|_conflict-\d{8}-\d{6})"
        + R"(| \([^()]*conflicted copy \d{4}-\d{2}-\d{2}\))" + ")" + extension + "$";
    return QRegularExpression(pattern).match(candidate).hasMatch();
}

QStringList ConflictCopies::Beside(const QString& notebookPath)
{
    const QFileInfo notebook(notebookPath);
    QStringList copies;
    const QDir folder = notebook.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (IsConflictCopy(notebook.fileName(), name))
            copies << folder.filePath(name);
    }
    return copies;
}

QString ConflictCopies::MoveToHistory(const QString& workingFolder, const QString& notebookPath,
                                      const QString& copyPath)
{
    if (workingFolder.isEmpty())
        return {};
    // A folder of their own, so the history's listing of generations does not take them for versions.
    const QString folder = HistoryFolderPath(workingFolder, notebookPath) + "/merged-conflict-copies";
    if (!QDir().mkpath(folder))
        return {};
    const QString name = QFileInfo(copyPath).fileName();
    QString target = folder + "/merged conflict copy " + name;
    for (int number = 2; QFileInfo::exists(target); ++number)
        target = folder + "/merged conflict copy (" + QString::number(number) + ") " + name;
    return QFile::rename(copyPath, target) ? target : QString();
}
