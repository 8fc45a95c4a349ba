// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>
#include <termios.h>

// Switches the terminal's echo off for as long as it lives, and back on on
// every way out: its end, and the signals that end the program at a password
// prompt (Ctrl-C, Ctrl-\, SIGTERM, SIGHUP). On such a signal the terminal is
// restored first and the program then ends as the signal would have ended it,
// so that its parent sees the same status. Signals the program was started
// with ignored stay ignored. One at a time per process.
class TerminalEchoOff {
public:
    explicit TerminalEchoOff(int terminal);
    ~TerminalEchoOff();
    TerminalEchoOff(const TerminalEchoOff&) = delete;
    TerminalEchoOff& operator=(const TerminalEchoOff&) = delete;

private:
    static constexpr int kEndingSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
    static constexpr int kSignalCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

    int m_terminal;
    bool m_echoOff = false;
    struct sigaction m_previous[kSignalCount] {};
};
