#pragma once

#include <QString>
#include <stdexcept>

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
    explicit PasswordInput(bool fromStdin) : m_fromStdin(fromStdin) {}
    // Throws std::invalid_argument when there is nothing to read from, and
    // UnusablePassword for a line that is no valid password text.
    QString Read(const char* prompt);

private:
    bool m_fromStdin;
};
