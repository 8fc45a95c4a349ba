// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcessEnvironment>
#include <QString>

// Git hands its merge driver the other side of a merge as a temporary file
// (".merge_file_8XovDo"), whose name says nothing to the reader of a conflict
// copy. Git exports the name of the branch being merged as
// GITHEAD_<commit>=<branch>; that names the copies, else "other side".
class GitMergeSide {
public:
    static bool IsGitTemporary(const QString& path);
    // How conflict copies from the notebook at `path` are named: its file
    // name, or for git's temporary file the branch being merged.
    static QString ConflictName(const QString& path, const QProcessEnvironment& environment);
};
