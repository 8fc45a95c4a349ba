#include "PasswordInput.h"
#include "PasswordCommand.h"

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

std::string WithoutLineEnd(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// Echo stays off only while the line is read, and comes back on every path.
class EchoOff {
public:
    explicit EchoOff(int fd) : m_fd(fd)
    {
        if (::tcgetattr(fd, &m_saved) == 0) {
            termios quiet = m_saved;
            quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            m_active = ::tcsetattr(fd, TCSAFLUSH, &quiet) == 0;
        }
    }
    ~EchoOff()
    {
        if (m_active)
            ::tcsetattr(m_fd, TCSAFLUSH, &m_saved);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    int m_fd;
    termios m_saved {};
    bool m_active = false;
};

std::string ReadFromTerminal(const char* prompt)
{
    std::FILE* tty = std::fopen("/dev/tty", "r+");
    if (!tty)
        throw std::invalid_argument("no terminal to read the password from (use --password-stdin)");
    std::fputs(prompt, tty);
    std::fflush(tty);
    std::string line;
    {
        EchoOff quiet(::fileno(tty));
        for (int c; (c = std::fgetc(tty)) != EOF && c != '\n';)
            line += static_cast<char>(c);
    }
    std::fputs("\n", tty);
    std::fclose(tty);
    return WithoutLineEnd(line);
}

} // namespace

QString PasswordInput::Read(const char* prompt)
{
    if (FromCommand())
        return PasswordCommand::Run(m_command);
    if (!m_fromStdin)
        return QString::fromStdString(ReadFromTerminal(prompt));
    std::string line;
    if (!std::getline(std::cin, line))
        throw std::invalid_argument("standard input holds no password line");
    return QString::fromStdString(WithoutLineEnd(line));
}
