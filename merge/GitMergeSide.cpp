// SPDX-License-Identifier: GPL-3.0-or-later
#include "merge/GitMergeSide.h"

#include <QFileInfo>

bool GitMergeSide::IsGitTemporary(const QString& path)
{
    return QFileInfo(path).fileName().startsWith(QStringLiteral(".merge_file_"));
}

QString GitMergeSide::ConflictName(const QString& path, const QProcessEnvironment& environment)
{
    if (!IsGitTemporary(path))
        return QFileInfo(path).fileName();
    // One merged branch exports one name; an octopus merge several, and no
    // single one of them is this side.
    QStringList branches;
    for (const QString& key : environment.keys())
        if (key.startsWith(QStringLiteral("GITHEAD_")) && !environment.value(key).isEmpty())
            branches << environment.value(key);
    return branches.size() == 1 ? branches.front() : QStringLiteral("other side");
}
