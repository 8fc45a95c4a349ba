// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <sys/stat.h>

// Rewrites the regular file at `path` with the whole of `newContents`, in
// place, so that its owner, group, permissions and links stay as they are.
// Before the first byte changes, a whole copy of the old version is made in
// `copyFolder`, named after the file with `copyStamp` (the time of the write,
// as the caller's clock gives it; may be empty) and the writer's process id
// before its extension ("notes.before-write-20261215081500-4242.SP"), and
// flushed to disk, then the rewrite is marked (see RewriteMark). A failed
// write puts the old version back from the copy. Mark and copy are removed
// once the file has read back complete; after a crash or a kill in the
// middle they stay, and the next open of the notebook says so.
//
// `expected` is the file as the caller examined it: a file replaced since is
// not touched. False with `error` set when the file was not rewritten.
bool RewriteInPlace(const std::string& path, const struct stat& expected, int newContents,
                    const std::string& copyFolder, const std::string& copyStamp, std::string& error);
