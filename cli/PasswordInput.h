// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <stdexcept>
#include <string>

// A password line that cannot be used as it stands: it holds a zero byte or
// is not valid UTF-8. Refused rather than silently weakened.
class UnusablePassword : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads passwords without ever echoing them: from the terminal with echo
// switched off, or one line at a time from standard input. A signal that ends
// the program at the prompt (Ctrl-C, SIGTERM, SIGHUP, SIGQUIT) first switches
// echo back on, then ends it as the signal would have.
class PasswordInput {
public:
    // A non-empty `command` gives every password instead (PasswordCommand).
    explicit PasswordInput(bool fromStdin, std::string command = {})
        : m_fromStdin(fromStdin), m_command(std::move(command))
    {
    }
    // Whether passwords come from a command: it gives the same one every time.
    bool FromCommand() const { return !m_command.empty(); }
    // Throws std::invalid_argument when there is nothing to read from, and
    // UnusablePassword for a line that is no valid password text.
    QString Read(const char* prompt);

private:
    bool m_fromStdin;
    std::string m_command;
};
