// SPDX-License-Identifier: GPL-3.0-or-later
#include "TerminalForeground.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Changing the terminal's group from outside its foreground raises SIGTTOU,
// which would stop us: it is held off for the call.
void SetForegroundGroup(int tty, pid_t group)
{
    sigset_t ttou;
    sigset_t before;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    ::pthread_sigmask(SIG_BLOCK, &ttou, &before);
    ::tcsetpgrp(tty, group);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

} // namespace

TerminalForeground::TerminalForeground()
{
    m_tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_tty >= 0 && ::tcgetpgrp(m_tty) != ::getpgrp()) {
        ::close(m_tty);
        m_tty = -1;
    }
}

TerminalForeground::~TerminalForeground()
{
    if (m_tty < 0)
        return;
    SetForegroundGroup(m_tty, ::getpgrp());
    ::close(m_tty);
}

void TerminalForeground::LendTo(pid_t group) const
{
    if (m_tty >= 0)
        SetForegroundGroup(m_tty, group);
}
