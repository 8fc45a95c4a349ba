// SPDX-License-Identifier: GPL-3.0-or-later
#include "PasswordLine.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace {

// The poll timeout until `deadline`; -1 (no limit) without one.
int MillisecondsLeft(const std::optional<PasswordLine::Deadline>& deadline)
{
    if (!deadline)
        return -1;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
    // A deadline 5 ms in the past gives -5, which poll would take as no limit, so it is raised to
    // 0.
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Lets lines ending in CR LF give the same password: "abc\r" becomes "abc".
void DropCarriageReturn(std::string& line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
}

} // namespace

PasswordLine::End PasswordLine::Read(int fd, std::string& line, std::optional<Deadline> deadline)
{
    line.reserve(kLimit + 1);
    for (;;) {
        pollfd readable{fd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, MillisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            return End::TimedOut;
        char c = 0;
        // A failed poll is handled like a failed read and ends as EndOfInput, with whatever was
        // read so far left in the line.
        const ssize_t got = ready < 0 ? -1 : ::read(fd, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            DropCarriageReturn(line);
            return End::EndOfInput;
        }
        if (c == '\n') {
            DropCarriageReturn(line);
            return End::Found;
        }
        // Checked after the line end, so 4096 bytes and a newline are Found, while a 4097th byte
        // gives TooLong.
        if (line.size() == kLimit)
            return End::TooLong;
        line += c;
    }
}
