// merge and conflicts: copies of one notebook from several machines.
#include "MergeCommands.h"

#include "CliOptions.h"
#include "NotebookCommands.h"
#include "PasswordCommand.h"
#include "PasswordInput.h"

#include "merge/ConflictCopies.h"
#include "merge/NotebookMerge.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <iostream>

namespace {

struct MergeFailure {
    int code;
    std::string message;
};

// How many times a notebook that refuses every password so far asks for another.
constexpr int kPasswordAttempts = 3;

// The passwords given so far, tried in turn on every notebook; a notebook
// that refuses them all asks for the next one.
class PasswordRing {
public:
    PasswordRing(NOTEBOOK_CORE& core, const CliOptions& options)
        : m_core(core), m_input(options.passwordStdin, PasswordCommand::Chosen(options.passwordCommand))
    {
    }
    ~PasswordRing()
    {
        for (QString& password : m_known)
            password.fill(QChar(0));
    }
    PasswordRing(const PasswordRing&) = delete;
    PasswordRing& operator=(const PasswordRing&) = delete;

    // The password that opens the notebook; empty for one without a password check.
    QString Open(const QString& path)
    {
        try {
            return TryOpen(path);
        } catch (const std::exception& error) {
            throw MergeFailure{kExitUnreadable, NOTEBOOK_CORE::DescribeFailure(path, error).toStdString()};
        }
    }

private:
    QString TryOpen(const QString& path)
    {
        if (!m_core.HasPasswordCheck(path))
            return {};
        for (const QString& password : m_known) {
            if (m_core.VerifyPassword(path, password) == 2)
                return password;
        }
        for (int attempt = 0; attempt < kPasswordAttempts && !(attempt > 0 && m_input.FromCommand()); ++attempt) {
            const std::string prompt = "Password for " + NOTEBOOK_CORE::FileNameOfPath(path).toStdString() + ": ";
            m_known.push_back(ReadOrNothing(prompt));
            if (m_core.VerifyPassword(path, m_known.back()) == 2)
                return m_known.back();
        }
        throw MergeFailure{kExitUnreadable, "no password given opens " + path.toStdString()};
    }

    QString ReadOrNothing(const std::string& prompt)
    {
        try {
            return m_input.Read(prompt.c_str());
        } catch (const std::invalid_argument&) {
            return {}; // standard input ran out: the notebook stays unopened
        }
    }

    NOTEBOOK_CORE& m_core;
    PasswordInput m_input;
    std::vector<QString> m_known;
};

const char* StepName(MergeStep::Kind kind)
{
    switch (kind) {
    case MergeStep::Kind::Added: return "added";
    case MergeStep::Kind::Changed: return "changed";
    case MergeStep::Kind::Deleted: return "deleted";
    case MergeStep::Kind::ConflictCopy: break;
    }
    return "conflict copy";
}

void PrintSteps(const MergeSteps& steps, const CliOptions& options)
{
    if (!options.json) {
        for (const MergeStep& step : steps)
            std::cout << StepName(step.kind) << ": " << step.title.toStdString() << "\n";
        return;
    }
    QJsonObject lists;
    for (const MergeStep& step : steps) {
        const QString key = QString(StepName(step.kind)).replace(" copy", "Copies");
        lists[key] = QJsonArray(lists[key].toArray()) << step.title;
    }
    lists["written"] = !options.dryRun && !steps.empty();
    std::cout << QJsonDocument(lists).toJson(QJsonDocument::Compact).toStdString() << "\n";
}

bool MadeConflictCopies(const MergeSteps& steps)
{
    return std::any_of(steps.begin(), steps.end(),
                       [](const MergeStep& step) { return step.kind == MergeStep::Kind::ConflictCopy; });
}

int MergeInto(NOTEBOOK_CORE& core, const QString& target, const QStringList& others, const CliOptions& options)
{
    PasswordRing passwords(core, options);
    const QString targetPassword = passwords.Open(target);
    std::vector<MergeSource> sources;
    for (const QString& other : others)
        sources.push_back({other, passwords.Open(other)});
    std::optional<MergeSource> base;
    if (options.base) {
        const QString basePath = QString::fromStdString(*options.base);
        base = MergeSource{basePath, passwords.Open(basePath)};
    }
    core.m_currentPassword = targetPassword;
    const MergeSteps steps = NotebookMerge(core).Run(target, sources, base, !options.dryRun);
    PrintSteps(steps, options);
    return MadeConflictCopies(steps) ? kExitRefused : kExitDone;
}

QString OnlyNotebook(const CliOptions& options)
{
    if (options.arguments.size() != 1)
        throw MergeFailure{kExitUsage, "'" + options.command + "' takes one NOTEBOOK"};
    return QString::fromStdString(options.arguments[0]);
}

// Merges every conflict copy beside the notebook into it, then moves each
// into the notebook's history folder: merged, kept, out of the way.
int MergeConflictCopies(const CliOptions& options)
{
    if (options.base)
        throw MergeFailure{kExitUsage, "sync programs keep no base: --conflicts takes no --base"};
    const QString notebook = OnlyNotebook(options);
    const QStringList copies = ConflictCopies::Beside(notebook);
    if (copies.isEmpty())
        return kExitDone;
    NOTEBOOK_CORE core;
    const int status = MergeInto(core, notebook, copies, options);
    if (options.dryRun)
        return status;
    for (const QString& copy : copies) {
        const QString moved = ConflictCopies::MoveToHistory(core.GetWorkingFolder(), notebook, copy);
        if (moved.isEmpty())
            std::cerr << "quillsafe-cli: merged " << copy.toStdString() << " but could not move it aside\n";
        else if (!options.json)
            std::cout << "moved: " << copy.toStdString() << " -> " << moved.toStdString() << "\n";
    }
    return status;
}

int ListConflictCopies(const CliOptions& options)
{
    const QStringList copies = ConflictCopies::Beside(OnlyNotebook(options));
    if (options.json)
        std::cout << QJsonDocument(QJsonArray::fromStringList(copies)).toJson(QJsonDocument::Compact).toStdString()
                  << "\n";
    else
        for (const QString& copy : copies)
            std::cout << copy.toStdString() << "\n";
    return kExitDone;
}

int Merge(const CliOptions& options)
{
    if (options.conflicts)
        return MergeConflictCopies(options);
    if (options.arguments.size() < 2)
        throw MergeFailure{kExitUsage, "'merge' takes TARGET and at least one OTHER"};
    QStringList others;
    for (std::size_t i = 1; i < options.arguments.size(); ++i)
        others << QString::fromStdString(options.arguments[i]);
    NOTEBOOK_CORE core;
    return MergeInto(core, QString::fromStdString(options.arguments[0]), others, options);
}

int Guarded(const CliOptions& options, const std::function<int(const CliOptions&)>& command)
{
    const QString notebook = options.arguments.empty() ? QString() : QString::fromStdString(options.arguments[0]);
    try {
        return command(options);
    } catch (const MergeFailure& failure) {
        std::cerr << "quillsafe-cli: " << failure.message << "\n";
        return failure.code;
    } catch (const MergeInputError& error) {
        std::cerr << "quillsafe-cli: " << error.what() << "\n";
        return kExitUnreadable;
    } catch (const std::exception& error) {
        std::cerr << "quillsafe-cli: " << NOTEBOOK_CORE::DescribeFailure(notebook, error).toStdString() << "\n";
        return kExitUnreadable;
    }
}

} // namespace

const std::map<std::string, std::function<int(const CliOptions&)>>& MergeCommands()
{
    static const std::map<std::string, std::function<int(const CliOptions&)>> commands = {
        {"merge", [](const CliOptions& options) { return Guarded(options, Merge); }},
        {"conflicts", [](const CliOptions& options) { return Guarded(options, ListConflictCopies); }},
    };
    return commands;
}
