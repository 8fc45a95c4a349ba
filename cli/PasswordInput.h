#pragma once

#include <QString>

// Reads passwords without ever echoing them: from the terminal with echo
// switched off, or one line at a time from standard input.
class PasswordInput {
public:
    explicit PasswordInput(bool fromStdin) : m_fromStdin(fromStdin) {}
    // Throws std::invalid_argument when there is nothing to read from.
    QString Read(const char* prompt);

private:
    bool m_fromStdin;
};
