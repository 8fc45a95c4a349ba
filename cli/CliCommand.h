// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CliOptions.h"
#include "PasswordCommand.h"
#include "PasswordInput.h"

#include "core/NOTEBOOK_CORE.h"

#include <functional>
#include <map>
#include <string>

enum CliExitCode { kExitDone = 0, kExitRefused = 1, kExitUsage = 2, kExitUnreadable = 3 };

// A failure that ends the command with an exit status and one line of text
// (none when empty).
struct CommandFailure {
    int code;
    std::string message;
};

[[noreturn]] void Refuse(const std::string& message);
[[noreturn]] void Misuse(const std::string& message);
// One line on stderr that does not end the command.
void Warn(const std::string& message);
// The bytes of a file given on the command line, taken in as an import is: a
// regular file within the import size limit; "-" reads standard input, within
// the same limit.
std::string ReadInputFile(const std::string& path);
// Names the damaged articles a command skipped, one warning each.
void ReportDamaged(const DamagedArticles& damaged);
// The command that puts back the safety copy an interrupted rewrite in place left.
std::string SafetyCopyAdvice(const QString& notebook);

// One run of a subcommand: its options, the notebook it works on, the core
// holding that notebook's password, and where passwords are read from.
class Command {
public:
    // Throws UnknownCodePage (a usage error) for a --code-page that names none.
    explicit Command(const CliOptions& options);
    bool PasswordsFromCommand() const { return m_input.FromCommand(); }

    const CliOptions& options() const { return m_options; }
    NOTEBOOK_CORE& core() { return m_core; }
    const QString& notebook() const { return m_notebook; }

    // The notebook is the first argument; `extraArguments` more must follow
    // (at least that many when `orMore`).
    void TakeNotebook(std::size_t extraArguments, bool orMore = false);
    QString ReadPassword(const char* prompt) { return m_input.Read(prompt); }
    QString RequiredTitle() const;

    // Opens the notebook as the program's Open File does: without a password
    // check it opens under the empty password, otherwise only under a password
    // the check accepts. Leaves that password in the core and hands back the
    // notebook as loaded, so that a command that reads it loads it once.
    LoadedNotebook Open();
    // The same for a command that writes, which loads the notebook under its
    // lock and checks the password again on that document: a password check
    // at the start of the file is judged from the first few kilobytes, so the
    // write is the one load. Without a check there, or where only the titles
    // tell the text encoding, as Open.
    void OpenForWriting();

private:
    const CliOptions& m_options;
    PasswordInput m_input;
    NOTEBOOK_CORE m_core;
    QString m_notebook;
};

// Every subcommand by name; each group of subcommands adds its own.
using CommandTable = std::map<std::string, std::function<void(Command&)>>;
void AddNotebookCommands(CommandTable& table);
void AddHistoryCommands(CommandTable& table);
void AddRecoveryCommands(CommandTable& table);
void AddExchangeCommands(CommandTable& table);
void AddMergeCommands(CommandTable& table);
void AddTextCommands(CommandTable& table);
