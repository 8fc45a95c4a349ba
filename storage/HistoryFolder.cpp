// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/HistoryFolder.h"

#include "storage/PrivateFolder.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <array>

namespace {

constexpr int kShortHashDigits = 12;
// A name in a folder may have 255 bytes; a key name adds "-", the hash and at
// most a short ending (".rewriting") to the notebook's.
constexpr qsizetype kNotebookNameBytes = 255 - 1 - kShortHashDigits - 16;

// The notebook's file name, cut at a character to fit; the hash still tells apart names cut alike.
QString NameThatFits(QString name)
{
    while (name.toUtf8().size() > kNotebookNameBytes) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return name;
}

// "history/" and the notebook's own folder in it, outermost first.
std::array<std::string, 2> HistoryLevels(const QString& historyFolder)
{
    return {QFileInfo(historyFolder).path().toStdString(), historyFolder.toStdString()};
}

// The first problem `step` finds, "history/" first, then the notebook's folder in it.
std::string FirstProblem(const QString& historyFolder, std::string (*step)(const std::string& folder))
{
    for (const std::string& level : HistoryLevels(historyFolder)) {
        std::string problem = step(level);
        if (!problem.empty())
            return problem;
    }
    return {};
}

QString ShortHash(const QString& text)
{
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex().left(kShortHashDigits));
}

} // namespace

QString FullNotebookPath(const QString& notebookPath)
{
    const QFileInfo info(notebookPath);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QString NotebookKeyName(const QString& notebookPath)
{
    const QString full = FullNotebookPath(notebookPath);
    return NameThatFits(QFileInfo(full).fileName()) + "-" + ShortHash(full);
}

QString HistoryFolderPath(const QString& workingFolder, const QString& notebookPath)
{
    return workingFolder + "history/" + NotebookKeyName(notebookPath);
}

std::string MakeHistoryFolder(const QString& historyFolder) { return FirstProblem(historyFolder, MakePrivateFolder); }

std::string HistoryFolderProblem(const QString& historyFolder)
{
    return FirstProblem(historyFolder, ForeignFolderProblem);
}
