// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

// One password line read straight from a descriptor, a byte at a time: not a
// byte past its line end is taken (what follows stays for the next reader),
// no buffer but the line ever holds the password, and a line longer than
// kLimit is refused whole, never cut.
class PasswordLine {
public:
    static constexpr std::size_t kLimit = 4096;
    using Deadline = std::chrono::steady_clock::time_point;

    enum class End { Found, EndOfInput, TooLong, TimedOut };

    // Reads into `line` (reserved once, never reallocated) without its line
    // end; waits past `deadline` for no byte (without one, as long as it takes).
    static End Read(int fd, std::string& line, std::optional<Deadline> deadline = std::nullopt);
};
