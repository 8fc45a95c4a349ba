// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

// Who must own a file found in a folder that others may write (a conflict
// copy beside a shared notebook): such a file is read only when it is a
// regular file of that user, never through a symbolic link.
struct RequiredOwner {
    uid_t uid;
};
