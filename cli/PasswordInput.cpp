// SPDX-License-Identifier: GPL-3.0-or-later
#include "PasswordInput.h"
#include "PasswordCommand.h"
#include "PasswordLine.h"

#include "TerminalEchoOff.h"

#include "core/PasswordRule.h"
#include "crypto/WipeBytes.h"

#include <QStringDecoder>
#include <cstdio>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// A line over the limit is refused whole: a cut password would open nothing
// or, worse, be set as a shorter one than the user chose.
void RefuseTooLong(PasswordLine::End end, std::string& line)
{
    if (end != PasswordLine::End::TooLong)
        return;
    WipeBytes(line);
    throw UnusablePassword("the password line is longer than " + std::to_string(PasswordLine::kLimit)
                           + " bytes; it was not used");
}

std::string ReadFromTerminal(const char* prompt)
{
    std::FILE* tty = std::fopen("/dev/tty", "r+");
    if (!tty)
        throw std::invalid_argument("no terminal to read the password from (use --password-stdin)");
    std::setvbuf(tty, nullptr, _IONBF, 0); // no stdio buffer keeps a copy of the line
    std::string line;
    PasswordLine::End end{};
    {
        TerminalEchoOff quiet(::fileno(tty)); // before the prompt: nothing typed after it is echoed
        std::fputs(prompt, tty);
        std::fflush(tty);
        end = PasswordLine::Read(::fileno(tty), line);
        if (end == PasswordLine::End::TooLong)
            ::tcflush(::fileno(tty), TCIFLUSH); // the rest of that line is no next password
    }
    std::fputs("\n", tty);
    std::fclose(tty);
    RefuseTooLong(end, line);
    return line;
}

// The line as text, every byte of it: a byte-order mark at the start stays a
// character of the password, and bytes that are not UTF-8 are refused rather
// than turned into replacement characters that other bytes would give too.
// The line that held the password is wiped.
QString PasswordOfLine(std::string& line)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString password = decoder(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
    WipeBytes(line);
    if (decoder.hasError())
        throw UnusablePassword("the password is not valid UTF-8 text; it was not used");
    const QString refusal = PasswordRefusal(password);
    if (!refusal.isEmpty())
        throw UnusablePassword(refusal.toStdString() + " It was not used.");
    return password;
}

} // namespace

QString PasswordInput::Read(const char* prompt)
{
    std::string line;
    if (FromCommand()) {
        line = PasswordCommand::FirstLine(m_command);
    } else if (!m_fromStdin) {
        line = ReadFromTerminal(prompt);
    } else {
        // Straight from the descriptor, so that what follows the line stays for a body read from "-".
        const PasswordLine::End end = PasswordLine::Read(STDIN_FILENO, line);
        RefuseTooLong(end, line);
        if (end == PasswordLine::End::EndOfInput && line.empty())
            throw std::invalid_argument("standard input holds no password line");
    }
    return PasswordOfLine(line);
}
