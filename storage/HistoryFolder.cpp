// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/HistoryFolder.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace {

constexpr int kShortHashDigits = 12;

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

QString HistoryFolderPath(const QString& workingFolder, const QString& notebookPath)
{
    const QString full = FullNotebookPath(notebookPath);
    return workingFolder + "history/" + QFileInfo(full).fileName() + "-" + ShortHash(full);
}
