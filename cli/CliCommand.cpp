// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliCommand.h"

#include "TerminalText.h"

#include "core/NotebookSizeLimit.h"
#include "crypto/TextEncoding.h"
#include "history/InterruptedRewrite.h"
#include "storage/FileAccess.h"
#include "storage/StorageError.h"

#include <iostream>

// Ends the command by throwing, so callers need no return after it; the exit code travels with the
// message.
void Refuse(const std::string& message) { throw CommandFailure{kExitRefused, message}; }

void Misuse(const std::string& message) { throw CommandFailure{kExitUsage, message}; }

namespace {

// What went wrong in setting up, said before the command's own output.
void WarnOfSetup(NOTEBOOK_CORE& core)
{
    for (const QString& problem : core.TakeSetupProblems())
        Warn(problem.toStdString());
}

// Standard input whole, refused past `limit` bytes (a larger body could not be stored anyway).
std::string ReadStandardInput(std::uint64_t limit)
{
    std::string bytes;
    char chunk[65536];
    // The last read usually comes up short and fails although bytes arrived, so gcount() decides
    // whether a chunk is still kept. Input of 70,000 bytes gives one chunk of 65,536 and one of
    // 4,464.
    while (std::cin.read(chunk, sizeof chunk) || std::cin.gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(std::cin.gcount()));
        // Checked after each chunk, so endless input is stopped at most one chunk past the limit.
        if (bytes.size() > limit)
            Refuse("standard input holds more than the largest file to import allows");
    }
    return bytes;
}

} // namespace

std::string ReadInputFile(const std::string& path)
{
    if (path == "-")
        return ReadStandardInput(ImportSizeLimit());
    try {
        // The string takes its own copy of the bytes, because the object returned by the read is
        // gone once this statement ends.
        return std::string(ReadExistingFile(QString::fromStdString(path), ImportSizeLimit()).View());
    } catch (const FileReadError& error) {
        Misuse("cannot read " + path + ": " + error.what());
    }
}

// Outside text (file names, reasons naming them) reaches the terminal escaped.
void Warn(const std::string& message)
{
    std::cerr << "quillsafe-cli: " << TerminalSafe(QString::fromStdString(message)) << "\n";
}

Command::Command(const CliOptions& options)
    : m_options(options), m_input(options.passwordStdin, PasswordCommand::Chosen(options.passwordCommand))
{
    WarnOfSetup(m_core);
    if (options.codePage) {
        m_core.m_forcedTextEncoding = TextEncoding::Named(QString::fromStdString(*options.codePage));
        m_core.m_textEncoding = *m_core.m_forcedTextEncoding;
    }
}

void Command::TakeNotebook(std::size_t extraArguments, bool orMore)
{
    const std::size_t given = m_options.arguments.size();
    // With extraArguments 1, exactly two arguments pass, the notebook included; with orMore, two
    // or more do.
    if (given < 1 + extraArguments || (!orMore && given != 1 + extraArguments))
        Misuse("'" + m_options.command + "' takes " + std::to_string(1 + extraArguments) + (orMore ? " or more" : "")
               + " argument(s)");
    m_notebook = QString::fromStdString(m_options.arguments[0]);
    // An interrupted rewrite is only warned of, with the command that puts the copy back; the
    // present command still goes on.
    const auto interrupted = InterruptedRewrite::Of(m_core, m_notebook);
    if (interrupted)
        Warn(interrupted->Description().toStdString() + " " + SafetyCopyAdvice(m_notebook));
}

std::string SafetyCopyAdvice(const QString& notebook)
{
    return "To put it back: quillsafe-cli restore '" + notebook.toStdString() + "' --safety-copy";
}

QString Command::RequiredTitle() const
{
    if (!m_options.title)
        Misuse("'" + m_options.command + "' needs --title");
    return QString::fromStdString(*m_options.title);
}

// Loads first, since the loaded notebook tells whether a password must be asked for.
// m_currentPassword takes the answer only after it opened the notebook; a wrong one throws and
// leaves it as it was.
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

// Tests the password against the peeked check alone and returns no notebook; m_currentPassword is
// what it leaves in m_core for the write that follows.
void Command::OpenForWriting()
{
    const std::optional<std::string> check = m_core.PeekPasswordCheck(m_notebook);
    // Without a check there is nothing to test a password against, so Open() takes over and its
    // loaded notebook is dropped.
    if (!check) {
        Open();
        return;
    }
    const QString password = ReadPassword("Password: ");
    if (!m_core.CheckAccepts(*check, password))
        Refuse("Invalid Password.");
    m_core.m_currentPassword = password;
    // The whole notebook is loaded only when the check by itself does not settle the text
    // encoding.
    if (!m_core.SettleTextEncoding(*check, password))
        m_core.SettleTextEncoding(m_core.LoadForReading(m_notebook));
}

// Damaged articles are skipped by list and search and named here, so the
// rest of a notebook stays usable and nothing goes unnoticed.
void ReportDamaged(const DamagedArticles& damaged)
{
    for (const DamagedArticle& article : damaged)
        std::cerr << "quillsafe-cli: skipped damaged " << TerminalSafe(article.Describe()) << "\n";
}
