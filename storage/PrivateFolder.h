// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The folders the program makes for itself (the working folder, the history
// and what lies in it) hold notebooks and their earlier versions: nobody else
// may put a file there, read one, or swap the folder for a link to his own.

// Makes `path` and every missing folder above it, each readable, writable and
// searchable by us alone whatever the umask. The folder at `path` itself, new
// or old, must be a real folder (not a symbolic link) that belongs to us; one
// of ours is made private again, any other is refused: never followed, never
// changed. Empty text when the folder is ready, else why it is not.
std::string MakePrivateFolder(const std::string& path);
// Why what stands at `path` may not hold our files (see MakePrivateFolder);
// empty text when it may, or when nothing is there.
std::string ForeignFolderProblem(const std::string& path);
