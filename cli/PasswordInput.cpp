#include "PasswordInput.h"

#include "crypto/WipeBytes.h"

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// The password as text; the line that held it is wiped.
QString PasswordOfLine(std::string& line)
{
    const std::size_t size = !line.empty() && line.back() == '\r' ? line.size() - 1 : line.size();
    QString password = QString::fromUtf8(line.data(), static_cast<qsizetype>(size));
    WipeBytes(line);
    return password;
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

QString ReadFromTerminal(const char* prompt)
{
    std::FILE* tty = std::fopen("/dev/tty", "r+");
    if (!tty)
        throw std::invalid_argument("no terminal to read the password from (use --password-stdin)");
    std::setvbuf(tty, nullptr, _IONBF, 0); // no stdio buffer keeps a copy of the line
    std::fputs(prompt, tty);
    std::fflush(tty);
    std::string line;
    line.reserve(256); // grows rarely, so few stale copies are left for the allocator
    {
        EchoOff quiet(::fileno(tty));
        for (int c; (c = std::fgetc(tty)) != EOF && c != '\n';)
            line += static_cast<char>(c);
    }
    std::fputs("\n", tty);
    std::fclose(tty);
    return PasswordOfLine(line);
}

} // namespace

QString PasswordInput::Read(const char* prompt)
{
    if (!m_fromStdin)
        return ReadFromTerminal(prompt);
    std::string line;
    if (!std::getline(std::cin, line))
        throw std::invalid_argument("standard input holds no password line");
    return PasswordOfLine(line);
}
