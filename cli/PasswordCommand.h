// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

// A password command that could not run, failed or gave no password: the
// password is refused (exit 1), not a usage error.
class PasswordCommandFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A password taken from the first output line of a command (a password
// manager's, as backup and mail tools do), run through /bin/sh -c. Only that
// line is read, then the pipe is closed, so an agent the command leaves
// holding its output cannot stall us; the command gets the preference
// "Password command time limit (s)" to finish, then it is ended. The password
// never appears on a command line; every buffer that held it is wiped.
class PasswordCommand {
public:
    // The command given on the command line, else $QUILLSAFE_PASSWORD_COMMAND; empty when neither.
    static std::string Chosen(const std::optional<std::string>& option);
    // The first output line, without its line end; the caller wipes it.
    // Throws PasswordCommandFailed when the command cannot run, fails, runs
    // past the time limit, prints no password or a line too long to take whole.
    static std::string FirstLine(const std::string& command);
};
