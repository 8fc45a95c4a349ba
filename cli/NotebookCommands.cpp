// SPDX-License-Identifier: GPL-3.0-or-later
#include "NotebookCommands.h"

#include "CliCommand.h"
#include "CliOptions.h"
#include "JsonOutput.h"
#include "PasswordCommand.h"
#include "PasswordInput.h"
#include "TerminalText.h"

#include "core/NOTEBOOK_CORE.h"
#include "base/NotebookError.h"
#include "core/PasswordStrength.h"
#include "crypto/UnknownCodePage.h"
#include "richtext/RtfText.h"
#include "richtext/StorableBody.h"
#include "storage/StorageError.h"

#include <QJsonArray>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

// Returns the new password and prints its estimated strength on standard error, so standard output
// keeps nothing but the command's result. The second reading is skipped with --password-stdin,
// where a single line has to suffice.
QString NewPasswordFromUser(Command& command)
{
    const QString password = command.ReadPassword("New password: ");
    if (!command.options().passwordStdin && command.ReadPassword("Re-type the new password: ") != password)
        Refuse("These passwords don't match.");
    std::cerr << PasswordStrength::Estimate(password).Description().toStdString() << "\n";
    return password;
}

// A notebook without a password check holds its articles under the empty
// password: they are enciphered anew with the check added, in one write.
void GiveFirstPassword(NOTEBOOK_CORE& core, const QString& path, const QString& password)
{
    // A false result means that an article did not decipher. Throwing here lets both callers treat
    // a normal return as success.
    if (!core.GiveFirstPassword(path, password))
        throw CommandFailure{kExitUnreadable, "an article cannot be deciphered; the notebook was not changed"};
}

void Create(Command& command)
{
    command.TakeNotebook(0);
    // Answers the ordinary case before any write is tried. The catch below covers a file that
    // appears between this check and the write, with the same message.
    if (NOTEBOOK_CORE::FileExists(command.notebook()))
        Refuse(command.core().m_fileExistsMessage.toStdString());
    try {
        command.core().WriteEmptyNotebook(command.notebook());
    } catch (const FileAlreadyExists&) {
        Refuse(command.core().m_fileExistsMessage.toStdString()); // made by another program since we looked
    }
}

// Prints 1 on success. If the notebook already has a password check, the core decides, and its
// result is printed even when it is a refusal, so a script gets the number as well as the exit
// code. Without a check, GiveFirstPassword throws on failure, so the 1 at the end is reached only
// after the write.
void SetPassword(Command& command)
{
    command.TakeNotebook(0);
    NOTEBOOK_CORE& core = command.core();
    const bool hadCheck = core.HasPasswordCheck(command.notebook());
    const QString password = NewPasswordFromUser(command);
    if (hadCheck) {
        const int result = core.SetPassword(command.notebook(), password);
        std::cout << result << "\n";
        if (result != 1)
            Refuse("the notebook is protected by another password (use change-password)");
        return;
    }
    GiveFirstPassword(core, command.notebook(), password);
    std::cout << 1 << "\n";
}

void Verify(Command& command)
{
    command.TakeNotebook(0);
    NOTEBOOK_CORE& core = command.core();
    const LoadedNotebook notebook = core.LoadForReading(command.notebook()); // unreadable: exit 3, not result 1
    const QString password = command.ReadPassword("Password: ");
    // 0 means the notebook has no password check, 2 that the password opens it, 1 that it does
    // not. Only 1 makes the command fail. The password is read before this is decided, so a line
    // of input is used up even when the answer is 0.
    const int result = !core.HasPasswordCheck(notebook) ? 0 : core.PasswordOpens(notebook, password) ? 2 : 1;
    std::cout << result << "\n";
    if (result == 1)
        Refuse("Invalid Password.");
}

void List(Command& command)
{
    command.TakeNotebook(0);
    const LoadedNotebook notebook = command.Open();
    DamagedArticles damaged;
    const std::vector<IndexedArticle> rows = command.core().IndexArticles(notebook, &damaged);
    ReportDamaged(damaged);
    QJsonArray titles;
    QJsonArray unreadable;
    // Positions count from 1, as --position does, so the row is at position - 1. With three rows
    // and only the second title unreadable, "titles" still gets three entries and
    // "unreadableTitles" gets [2]. The warning goes to standard error and leaves the JSON intact.
    for (std::size_t position = 1; position <= rows.size(); ++position) {
        const IndexedArticle& row = rows[position - 1];
        titles.append(row.title);
        if (row.titleReadable)
            continue;
        unreadable.append(static_cast<qint64>(position));
        std::cerr << "quillsafe-cli: the title of article " << position << " is no "
                  << TerminalSafe(command.core().m_textEncoding.Name()) << " text; it is listed as "
                  << TerminalSafe(row.ShownTitle(position)) << "\n";
    }
    if (command.options().json) {
        PrintJson({{"titles", titles}, {"unreadableTitles", unreadable}});
        return;
    }
    for (std::size_t position = 1; position <= rows.size(); ++position)
        std::cout << TerminalSafe(rows[position - 1].ShownTitle(position)) << "\n";
}

// The article --position names (from 1), or the only one with --title's title.
const IndexedArticle& ChosenArticle(const Command& command, const std::vector<IndexedArticle>& rows)
{
    const CliOptions& options = command.options();
    const std::optional<QString> title =
        options.title ? std::optional(QString::fromStdString(*options.title)) : std::nullopt;
    // A position takes precedence, and a title given with it becomes a cross-check: the article at
    // that position must bear exactly that title, or the command is refused.
    if (options.position) {
        bool isNumber = false;
        const qulonglong position = QString::fromStdString(*options.position).toULongLong(&isNumber);
        // Zero has to be stopped here: it would pass the upper bound check below, and position - 1
        // would then wrap around to a huge index.
        if (!isNumber || position == 0)
            Misuse("--position takes a number from 1");
        if (position > rows.size())
            Refuse("the notebook has " + std::to_string(rows.size()) + " articles, none at position "
                   + std::to_string(position));
        const IndexedArticle& row = rows[position - 1];
        if (title && row.title != *title)
            Refuse("article " + std::to_string(position) + " is not titled \"" + title->toStdString() + "\"");
        return row;
    }
    if (!title)
        Misuse("'show' needs --title or --position");
    // Collects every match, since titles can repeat. Positions are stored from 1: matches at
    // indexes 0 and 2 are reported as "positions 1, 3", ready to be passed to --position.
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].title == *title)
            positions.push_back(i + 1);
    }
    if (positions.empty())
        Refuse("no article titled \"" + title->toStdString() + "\"");
    if (positions.size() > 1) {
        std::string listed;
        for (const std::size_t position : positions)
            listed += (listed.empty() ? "" : ", ") + std::to_string(position);
        Refuse(std::to_string(positions.size()) + " articles are titled \"" + title->toStdString() + "\" (positions "
               + listed + "); choose one with --position");
    }
    // Exactly one match is left here. The result refers into the caller's vector, so that vector
    // must outlive it.
    return rows[positions.front() - 1];
}

// Options are checked before the notebook is opened, so a misuse is reported first. The body goes
// out as its stored RTF bytes, or as text with --plain, and no line end is added, so redirected
// output holds just the body.
void Show(Command& command)
{
    command.TakeNotebook(0);
    if (!command.options().title && !command.options().position)
        Misuse("'show' needs --title or --position");
    const LoadedNotebook notebook = command.Open();
    NOTEBOOK_CORE& core = command.core();
    const std::vector<IndexedArticle> rows = core.IndexArticles(notebook);
    const std::string body =
        core.DecryptBytes(ChosenArticle(command, rows).article.BodyCipher(), core.m_currentPassword);
    std::cout << (command.options().plain ? PlainTextOfRtf(body).toStdString() : body);
}

void Save(Command& command)
{
    command.TakeNotebook(0);
    QString title = command.RequiredTitle();
    const CliOptions& options = command.options();
    // The two sides are equal when both files are given or neither is, and both cases are misuse.
    if (options.bodyFile.has_value() == options.textFile.has_value())
        Misuse("'save' needs exactly one of --body-file and --text-file");
    command.OpenForWriting(); // before the body: with --password-stdin the password line comes first
    std::string body;
    if (options.bodyFile) {
        // The body file's bytes are vetted before anything is stored: a refusal ends the command
        // with its reason and the notebook untouched. Plain text takes the other branch and is
        // converted to RTF instead.
        StorableBody storable = StorableBody::From(ReadInputFile(*options.bodyFile));
        if (storable.Refused())
            Refuse(storable.refusal.toStdString());
        body = std::move(storable.bytes);
    } else {
        body = RtfFromPlainText(QString::fromStdString(ReadInputFile(*options.textFile)));
    }
    // An empty title is allowed and replaced by a time stamp. The title is printed after the save,
    // so the caller learns which name the article was given.
    if (title.isEmpty())
        title = NOTEBOOK_CORE::MakeTimeStamp();
    command.core().SaveArticleBody(command.notebook(), title, body);
    std::cout << TerminalSafe(title) << "\n";
}

void Delete(Command& command)
{
    command.TakeNotebook(0);
    const QString title = command.RequiredTitle();
    command.OpenForWriting();
    // The core returns false when nothing bears the title, which counts as a refusal rather than a
    // silent success.
    if (!command.core().DeleteArticle(command.notebook(), title))
        Refuse("no article titled \"" + title.toStdString() + "\"");
}

void Rename(Command& command)
{
    command.TakeNotebook(0);
    const QString title = command.RequiredTitle();
    if (!command.options().newTitle)
        Misuse("'rename' needs --to");
    const QString newTitle = QString::fromStdString(*command.options().newTitle);
    command.OpenForWriting();
    // Only Renamed returns normally. The other cases have no break and rely on Refuse not
    // returning; if it did, NotFound would run on into the message for TitleTaken.
    switch (command.core().RenameArticle(command.notebook(), title, newTitle)) {
    case ArticleRenameOutcome::Renamed: return;
    case ArticleRenameOutcome::NotFound: Refuse("no article titled \"" + title.toStdString() + "\"");
    case ArticleRenameOutcome::TitleTaken:
        Refuse("an article titled \"" + newTitle.toStdString() + "\" already exists");
    case ArticleRenameOutcome::TitleEmpty: Refuse("the new title is empty");
    }
}

// Reads the current password, then the new one, whatever state the notebook is in, so input lines
// keep the same order. A notebook without a password check ignores the current password and gets
// its first one. With a check, a wrong current password is refused after both have been read,
// before any write.
void ChangePassword(Command& command)
{
    command.TakeNotebook(0);
    NOTEBOOK_CORE& core = command.core();
    const QString path = command.notebook();
    // These outlive the block below because the decision is made after the loaded notebook has
    // been released.
    bool hasCheck = false;
    bool currentOpens = false;
    QString current;
    {
        // Let go before the write loads the notebook again under its lock.
        const LoadedNotebook notebook = core.LoadForReading(path);
        hasCheck = core.HasPasswordCheck(notebook);
        current = command.ReadPassword("Current password: ");
        currentOpens = core.PasswordOpens(notebook, current);
    }
    const QString next = NewPasswordFromUser(command);
    if (!hasCheck) {
        GiveFirstPassword(core, path, next);
        return;
    }
    if (!currentOpens)
        Refuse("Invalid Password.");
    // The current password is passed along because the articles must be deciphered with it before
    // they can be enciphered under the new one.
    if (!core.ReencryptNotebook(path, next, current))
        throw CommandFailure{kExitUnreadable,
                             "an article cannot be deciphered under the current password; "
                             "the notebook was not changed"};
}

// The table is built on the first call and shared by later ones. A new group of commands has to be
// added here to be found by RunNotebookCommand.
const CommandTable& Commands()
{
    static const CommandTable commands = [] {
        CommandTable table;
        AddNotebookCommands(table);
        AddHistoryCommands(table);
        AddRecoveryCommands(table);
        AddExchangeCommands(table);
        AddMergeCommands(table);
        AddTextCommands(table);
        return table;
    }();
    return commands;
}

// Turns a failure into an exit code. An empty message prints nothing, so a command can fail with
// the code alone.
int Fail(int code, const std::string& message)
{
    if (!message.empty())
        std::cerr << "quillsafe-cli: " << TerminalSafe(QString::fromStdString(message)) << "\n";
    return code;
}

} // namespace

void AddNotebookCommands(CommandTable& table)
{
    table.insert({
        {"create", Create},
        {"set-password", SetPassword},
        {"verify", Verify},
        {"list", List},
        {"show", Show},
        {"save", Save},
        {"delete", Delete},
        {"rename", Rename},
        {"change-password", ChangePassword},
    });
}

int RunNotebookCommand(const CliOptions& options)
{
    const auto found = Commands().find(options.command);
    // This throw is outside the try block, so it reaches the caller instead of becoming an exit
    // code: a command name without a handler is a programming error.
    if (found == Commands().end())
        throw std::logic_error("no handler for the command '" + options.command + "'");
    // Used only to describe failures; the command takes its own notebook path from the options.
    const QString notebook = options.arguments.empty() ? QString() : QString::fromStdString(options.arguments[0]);
    // The order of the handlers matters. UnusablePassword and PasswordCommandFailed are runtime
    // errors, so the std::exception handler would catch them too and report kExitUnreadable
    // instead of kExitRefused. Keep specific types above it.
    try {
        Command command(options);
        found->second(command);
    } catch (const CommandFailure& failure) {
        return Fail(failure.code, failure.message);
    } catch (const UnusablePassword& error) {
        return Fail(kExitRefused, error.what());
    } catch (const PasswordCommandFailed& error) {
        return Fail(kExitRefused, error.what());
    } catch (const UnknownCodePage& error) {
        return Fail(kExitUsage, error.what());
    } catch (const NotebookError& error) {
        return Fail(error.Refusal() ? kExitRefused : kExitUnreadable,
                    NOTEBOOK_CORE::DescribeFailure(notebook, error).toStdString());
    } catch (const std::invalid_argument& error) {
        return Fail(kExitUsage, error.what());
    } catch (const std::exception& error) {
        return Fail(kExitUnreadable, NOTEBOOK_CORE::DescribeFailure(notebook, error).toStdString());
    }
    return kExitDone;
}
