// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ProcessHardening.h"

#include <sys/prctl.h>
#include <sys/resource.h>

void HardenProcess()
{
    // Not dumpable: no core file, and ptrace and /proc/<pid>/mem are closed
    // to other unprivileged processes of the same user.
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    // A zero core limit also covers a core_pattern pipe that ignores the flag.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
}
