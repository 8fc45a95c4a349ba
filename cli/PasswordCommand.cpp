// SPDX-License-Identifier: GPL-3.0-or-later
#include "PasswordCommand.h"

#include "crypto/WipeBytes.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// More output than any password line; the rest is read and dropped.
constexpr std::size_t kLineLimit = 4096;

[[noreturn]] void Fail(const std::string& why) { throw PasswordCommandFailed("password command: " + why); }

// Reads the child's output up to the first line end, draining the rest so it never blocks on a full pipe.
std::string ReadFirstLine(int fd)
{
    std::string line;
    line.reserve(kLineLimit + 1); // never reallocated: no stray copy of the password
    char buffer[512];
    bool ended = false;
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0)
            break;
        for (ssize_t i = 0; i < got && !ended; ++i) {
            if (buffer[i] == '\n' || line.size() >= kLineLimit)
                ended = true;
            else
                line += buffer[i];
        }
    }
    CryptoPP::SecureWipeBuffer(reinterpret_cast<CryptoPP::byte*>(buffer), sizeof buffer);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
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
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        Fail("cannot make a pipe");
    const pid_t child = ::fork();
    if (child < 0)
        Fail("cannot start /bin/sh");
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    std::string line = ReadFirstLine(pipeEnds[0]);
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        WipeBytes(line);
        Fail("the command failed");
    }
    return line;
}
