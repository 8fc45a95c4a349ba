// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

// The controlling terminal lent to a child's own process group, as a shell
// lends it to a job: a password command that asks on the terminal (a
// password manager's prompt) can read it there, yet the command's whole group
// can be ended at once. Taken back when this ends. Nothing is lent when the
// program has no terminal or runs in the background.
class TerminalForeground {
public:
    TerminalForeground();
    ~TerminalForeground();
    TerminalForeground(const TerminalForeground&) = delete;
    TerminalForeground& operator=(const TerminalForeground&) = delete;

    // Called by both the child (in its own group, before it runs the command)
    // and the parent, whichever comes first, so that the command never reads
    // the terminal from the background.
    void LendTo(pid_t group) const;

private:
    int m_tty = -1;
};
