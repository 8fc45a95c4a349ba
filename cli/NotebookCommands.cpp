#include "NotebookCommands.h"

#include "BodyText.h"
#include "CliOptions.h"
#include "PasswordInput.h"

#include "core/NOTEBOOK_CORE.h"
#include "core/PasswordChangedError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

// A failure that ends the command with an exit status and one line of text.
struct CommandFailure {
    int code;
    std::string message;
};

[[noreturn]] void Refuse(const std::string& message) { throw CommandFailure{kExitRefused, message}; }
[[noreturn]] void Misuse(const std::string& message) { throw CommandFailure{kExitUsage, message}; }

class Command {
public:
    explicit Command(const CliOptions& options) : m_options(options), m_input(options.passwordStdin) {}

    const CliOptions& options() const { return m_options; }
    NOTEBOOK_CORE& core() { return m_core; }
    const QString& notebook() const { return m_notebook; }

    void TakeNotebook(std::size_t extraArguments)
    {
        if (m_options.arguments.size() != 1 + extraArguments)
            Misuse("'" + m_options.command + "' takes " + std::to_string(1 + extraArguments)
                   + " argument(s)");
        m_notebook = QString::fromStdString(m_options.arguments[0]);
    }

    QString ReadPassword(const char* prompt) { return m_input.Read(prompt); }

    QString RequiredTitle() const
    {
        if (!m_options.title)
            Misuse("'" + m_options.command + "' needs --title");
        return QString::fromStdString(*m_options.title);
    }

    // Opens the notebook as the program's Open File does: without a password
    // check it opens under the empty password, otherwise only under a password
    // the check accepts. Leaves that password in the core and hands back the
    // notebook as loaded, so that a command that reads it loads it once. A
    // command that writes lets it go at once: the write loads it again under
    // the lock, and one whole notebook in memory is enough.
    LoadedNotebook Open()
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

private:
    const CliOptions& m_options;
    PasswordInput m_input;
    NOTEBOOK_CORE m_core;
    QString m_notebook;
};

std::string ReadBytesOfFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        Misuse("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QString NewPasswordFromUser(Command& command)
{
    const QString password = command.ReadPassword("New password: ");
    if (!command.options().passwordStdin && command.ReadPassword("Re-type the new password: ") != password)
        Refuse("These passwords don't match.");
    return password;
}

// A notebook without a password check holds its articles under the empty
// password: they are enciphered anew with the check added, in one write.
void GiveFirstPassword(NOTEBOOK_CORE& core, const QString& path, const QString& password)
{
    if (!core.GiveFirstPassword(path, password))
        throw CommandFailure{kExitUnreadable, "an article cannot be deciphered; the notebook was not changed"};
}

void Create(Command& command)
{
    command.TakeNotebook(0);
    if (NOTEBOOK_CORE::FileExists(command.notebook()))
        Refuse(command.core().m_fileExistsMessage.toStdString());
    if (!command.core().CreateEmptyNotebook(command.notebook()))
        throw CommandFailure{kExitUnreadable, "the notebook could not be written"};
}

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
    const int result = !core.HasPasswordCheck(notebook) ? 0 : core.PasswordOpens(notebook, password) ? 2 : 1;
    std::cout << result << "\n";
}

// Damaged articles are skipped by list and search and named here, so the
// rest of a notebook stays usable and nothing goes unnoticed.
void ReportDamaged(const DamagedArticles& damaged)
{
    for (const DamagedArticle& article : damaged)
        std::cerr << "quillsafe-cli: skipped damaged " << article.Describe().toStdString() << "\n";
}

void List(Command& command)
{
    command.TakeNotebook(0);
    const LoadedNotebook notebook = command.Open();
    DamagedArticles damaged;
    const QStringList titles = command.core().ListTitles(notebook, &damaged);
    ReportDamaged(damaged);
    if (command.options().json) {
        std::cout << QJsonDocument(QJsonArray::fromStringList(titles)).toJson(QJsonDocument::Compact).toStdString()
                  << "\n";
        return;
    }
    for (const QString& title : titles)
        std::cout << title.toStdString() << "\n";
}

void Show(Command& command)
{
    command.TakeNotebook(0);
    const QString title = command.RequiredTitle();
    const auto body = command.core().ReadArticleBody(command.Open(), title);
    if (!body)
        Refuse("no article titled \"" + title.toStdString() + "\"");
    std::cout << (command.options().plain ? PlainTextOfBody(*body).toStdString() : *body);
}

void Save(Command& command)
{
    command.TakeNotebook(0);
    QString title = command.RequiredTitle();
    const CliOptions& options = command.options();
    if (options.bodyFile.has_value() == options.textFile.has_value())
        Misuse("'save' needs exactly one of --body-file and --text-file");
    const std::string body = options.bodyFile ? ReadBytesOfFile(*options.bodyFile)
                                              : BodyOfPlainText(ReadBytesOfFile(*options.textFile));
    command.Open();
    if (title.isEmpty())
        title = NOTEBOOK_CORE::MakeTimeStamp();
    command.core().SaveArticleBody(command.notebook(), title, body);
    std::cout << title.toStdString() << "\n";
}

void Delete(Command& command)
{
    command.TakeNotebook(0);
    const QString title = command.RequiredTitle();
    command.Open();
    if (!command.core().DeleteArticle(command.notebook(), title))
        Refuse("no article titled \"" + title.toStdString() + "\"");
}

void Search(Command& command)
{
    command.TakeNotebook(1);
    const QString word = QString::fromStdString(command.options().arguments[1]);
    const LoadedNotebook notebook = command.Open();
    NOTEBOOK_CORE& core = command.core();
    DamagedArticles damaged;
    core.ForEachLiveArticle(
        notebook, core.m_currentPassword,
        [&](const StoredArticle& article) {
            if (article.title.contains(word) || PlainTextOfBody(article.body).contains(word))
                std::cout << article.title.toStdString() << "\n";
        },
        &damaged);
    ReportDamaged(damaged);
}

void ChangePassword(Command& command)
{
    command.TakeNotebook(0);
    NOTEBOOK_CORE& core = command.core();
    const QString path = command.notebook();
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
    if (!core.ReencryptNotebook(path, next, current))
        throw CommandFailure{kExitUnreadable,
                             "an article cannot be deciphered under the current password; "
                             "the notebook was not changed"};
}

const std::map<std::string, std::function<void(Command&)>>& Commands()
{
    static const std::map<std::string, std::function<void(Command&)>> commands = {
        {"create", Create},   {"set-password", SetPassword}, {"verify", Verify},
        {"list", List},       {"show", Show},                {"save", Save},
        {"delete", Delete},   {"search", Search},            {"change-password", ChangePassword},
    };
    return commands;
}

int Fail(int code, const std::string& message)
{
    std::cerr << "quillsafe-cli: " << message << "\n";
    return code;
}

} // namespace

int RunNotebookCommand(const CliOptions& options)
{
    const auto found = Commands().find(options.command);
    if (found == Commands().end())
        return Fail(kExitUsage, "unknown command '" + options.command + "'\n" + kCliUsage);
    const QString notebook = options.arguments.empty() ? QString() : QString::fromStdString(options.arguments[0]);
    try {
        Command command(options);
        found->second(command);
    } catch (const CommandFailure& failure) {
        return Fail(failure.code, failure.message);
    } catch (const PasswordChangedError& error) {
        return Fail(kExitRefused, NOTEBOOK_CORE::DescribeFailure(notebook, error).toStdString());
    } catch (const std::invalid_argument& error) {
        return Fail(kExitUsage, error.what());
    } catch (const std::exception& error) {
        return Fail(kExitUnreadable, NOTEBOOK_CORE::DescribeFailure(notebook, error).toStdString());
    }
    return kExitDone;
}
