// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliCommand.h"

#include "crypto/TextEncoding.h"

void Refuse(const std::string& message) { throw CommandFailure{kExitRefused, message}; }

void Misuse(const std::string& message) { throw CommandFailure{kExitUsage, message}; }

Command::Command(const CliOptions& options)
    : m_options(options), m_input(options.passwordStdin, PasswordCommand::Chosen(options.passwordCommand))
{
    if (options.codePage) {
        m_core.m_forcedTextEncoding = TextEncoding::Named(QString::fromStdString(*options.codePage));
        m_core.m_textEncoding = *m_core.m_forcedTextEncoding;
    }
}

void Command::TakeNotebook(std::size_t extraArguments, bool orMore)
{
    const std::size_t given = m_options.arguments.size();
    if (given < 1 + extraArguments || (!orMore && given != 1 + extraArguments))
        Misuse("'" + m_options.command + "' takes " + std::to_string(1 + extraArguments) + (orMore ? " or more" : "")
               + " argument(s)");
    m_notebook = QString::fromStdString(m_options.arguments[0]);
}

QString Command::RequiredTitle() const
{
    if (!m_options.title)
        Misuse("'" + m_options.command + "' needs --title");
    return QString::fromStdString(*m_options.title);
}

LoadedNotebook Command::Open()
{
    LoadedNotebook notebook = m_core.LoadForReading(m_notebook);
    if (!m_core.HasPasswordCheck(notebook)) {
        m_core.m_currentPassword.clear(); // the empty password: the default one
        return notebook;
    }
    const QString password = ReadPassword("Password: ");
    if (!m_core.PasswordOpens(notebook, password))
        Refuse("Invalid Password.");
    m_core.m_currentPassword = password;
    return notebook;
}
