// SPDX-License-Identifier: GPL-3.0-or-later
#include "PasswordInput.h"
#include "PasswordCommand.h"

#include "TerminalEchoOff.h"

#include "core/PasswordRule.h"
#include "crypto/WipeBytes.h"

#include <QStringDecoder>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

void DropLineEnd(std::string& line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
}

std::string ReadFromTerminal(const char* prompt)
{
    std::FILE* tty = std::fopen("/dev/tty", "r+");
    if (!tty)
        throw std::invalid_argument("no terminal to read the password from (use --password-stdin)");
    std::setvbuf(tty, nullptr, _IONBF, 0); // no stdio buffer keeps a copy of the line
    std::string line;
    line.reserve(256); // grows rarely, so few stale copies are left for the allocator
    {
        TerminalEchoOff quiet(::fileno(tty)); // before the prompt: nothing typed after it is echoed
        std::fputs(prompt, tty);
        std::fflush(tty);
        for (int c; (c = std::fgetc(tty)) != EOF && c != '\n';)
            line += static_cast<char>(c);
    }
    std::fputs("\n", tty);
    std::fclose(tty);
    DropLineEnd(line);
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
        if (!std::getline(std::cin, line))
            throw std::invalid_argument("standard input holds no password line");
        DropLineEnd(line);
    }
    return PasswordOfLine(line);
}
