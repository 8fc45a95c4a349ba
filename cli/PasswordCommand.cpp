// SPDX-License-Identifier: GPL-3.0-or-later
#include "PasswordCommand.h"

#include "PasswordLine.h"
#include "TerminalForeground.h"

#include "core/PreferenceList.h"
#include "crypto/WipeBytes.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Deadline = PasswordLine::Deadline;
using LineEnd = PasswordLine::End;

[[noreturn]] void Fail(const std::string& why) { throw PasswordCommandFailed("the password command " + why); }

// The command's wait status, or nothing when it has not ended by the deadline.
std::optional<int> WaitForEnd(pid_t child, Deadline deadline)
{
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child || (ended < 0 && errno != EINTR))
            return status;
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The command runs in a process group of its own, so that what it started
// (an agent, a pipeline) ends with it.
void EndCommand(pid_t child)
{
    if (::kill(-child, SIGKILL) != 0)
        ::kill(child, SIGKILL);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {}
}

// Why the command's end counts as a failure; empty when it does not. Once
// the line is read, SIGPIPE (or a shell's status for it, 128 + SIGPIPE) is no
// failure: it is our closing of the pipe.
std::string FailureOf(int status, LineEnd end)
{
    const bool lineRead = end == LineEnd::Found || end == LineEnd::TooLong;
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0 && !(lineRead && WEXITSTATUS(status) == 128 + SIGPIPE))
        return "failed with exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status) && !(lineRead && WTERMSIG(status) == SIGPIPE))
        return "was ended by signal " + std::to_string(WTERMSIG(status));
    return {};
}

} // namespace

std::string PasswordCommand::Chosen(const std::optional<std::string>& option)
{
    if (option)
        return *option;
    const char* variable = std::getenv("QUILLSAFE_PASSWORD_COMMAND");
    return variable ? variable : "";
}

std::string PasswordCommand::FirstLine(const std::string& command)
{
    const auto limit = std::chrono::seconds(Preferences::Integer(PreferenceList::kPasswordCommandSeconds));
    const Deadline deadline = std::chrono::steady_clock::now() + limit;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        Fail("cannot run: no pipe");
    const TerminalForeground terminal;
    const pid_t child = ::fork();
    if (child < 0)
        Fail("cannot run: /bin/sh does not start");
    if (child == 0) {
        ::setpgid(0, 0);
        terminal.LendTo(::getpid());
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::setpgid(child, child);
    terminal.LendTo(child);
    ::close(pipeEnds[1]);
    std::string line;
    const LineEnd end = PasswordLine::Read(pipeEnds[0], line, deadline);
    ::close(pipeEnds[0]); // whatever it prints after the line goes nowhere
    const std::optional<int> status = end == LineEnd::TimedOut ? std::nullopt : WaitForEnd(child, deadline);
    if (!status) {
        EndCommand(child);
        WipeBytes(line);
        Fail("did not finish within " + std::to_string(limit.count()) + " s (\""
             + PreferenceList::kPasswordCommandSeconds.label + "\"); it was ended");
    }
    const std::string failure = FailureOf(*status, end);
    if (!failure.empty() || end == LineEnd::TooLong) {
        WipeBytes(line);
        Fail(!failure.empty()
                 ? failure
                 : "gave a line longer than " + std::to_string(PasswordLine::kLimit) + " bytes; it was not used");
    }
    if (line.empty())
        Fail("gave no password");
    return line;
}
