// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/FileDescriptor.h"

#include <string>

// Temporary files of a write: hidden, named after the file they will become
// and after the process that writes them (".notes.SP.tmp-4242-Ab3xYz"), so
// that anyone can tell what they are, and a later writer can tell that the
// process that left one behind (killed, or its machine crashed) is gone.

// Creates a new temporary file for `name` in `folder`, readable and writable
// by its owner only. Sets `path`; a closed descriptor (errno set) on failure.
FileDescriptor CreateTemporaryFile(const std::string& folder, const std::string& name, std::string& path);

// Removes the temporary files for `name` in `folder` whose writing process no
// longer exists. Called under the file's lock, where no other writer of this
// file can be half-way; files of a live process are left alone all the same.
void RemoveStaleTemporaryFiles(const std::string& folder, const std::string& name);
