#pragma once

#include <QString>
#include <string>

// Reads passwords without ever echoing them: from the terminal with echo
// switched off, one line at a time from standard input, or from a password
// command (PasswordCommand) when one is given.
class PasswordInput {
public:
    explicit PasswordInput(bool fromStdin, std::string command = {})
        : m_fromStdin(fromStdin), m_command(std::move(command))
    {
    }
    // Whether passwords come from a command: it gives the same one every time.
    bool FromCommand() const { return !m_command.empty(); }
    // Throws std::invalid_argument when there is nothing to read from.
    QString Read(const char* prompt);

private:
    bool m_fromStdin;
    std::string m_command;
};
