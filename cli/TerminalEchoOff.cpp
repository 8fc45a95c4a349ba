// SPDX-License-Identifier: GPL-3.0-or-later
#include "TerminalEchoOff.h"

namespace {

// What the signal handler needs: only plain data, set before it is installed.
volatile sig_atomic_t g_terminal = -1;
// Holds real settings only while g_terminal is not negative: the constructor fills it first and
// sets g_terminal after.
termios g_saved{};

extern "C" void RestoreTerminalAndEnd(int signal)
{
    if (g_terminal >= 0)
        ::tcsetattr(g_terminal, TCSAFLUSH, &g_saved);
    struct sigaction fallback {};
    // The default action must stand before the raise, or the signal would run this handler again.
    fallback.sa_handler = SIG_DFL;
    ::sigaction(signal, &fallback, nullptr);
    sigset_t pending;
    ::sigemptyset(&pending);
    ::sigaddset(&pending, signal);
    ::raise(signal);                               // held back while this handler runs ...
    ::sigprocmask(SIG_UNBLOCK, &pending, nullptr); // ... and delivered here, by default: the end
}

} // namespace

TerminalEchoOff::TerminalEchoOff(int terminal) : m_terminal(terminal)
{
    termios saved{};
    // On a pipe or a file this fails: g_terminal stays -1 and the destructor changes nothing.
    if (::tcgetattr(terminal, &saved) != 0)
        return;
    g_saved = saved;
    g_terminal = terminal;
    struct sigaction restore {};
    restore.sa_handler = RestoreTerminalAndEnd;
    ::sigemptyset(&restore.sa_mask);
    // The handlers go in before the echo goes off, so no signal can end the program with it still
    // off.
    for (int i = 0; i < kSignalCount; ++i) {
        ::sigaction(kEndingSignals[i], nullptr, &m_previous[i]);
        if (m_previous[i].sa_handler != SIG_IGN)
            ::sigaction(kEndingSignals[i], &restore, nullptr);
    }
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    m_echoOff = ::tcsetattr(terminal, TCSAFLUSH, &quiet) == 0;
}

TerminalEchoOff::~TerminalEchoOff()
{
    if (g_terminal < 0)
        return;
    if (m_echoOff)
        ::tcsetattr(m_terminal, TCSAFLUSH, &g_saved);
    // Put back after the echo, so the handler still covers the restoring.
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kEndingSignals[i], &m_previous[i], nullptr);
    g_terminal = -1;
}
