// SPDX-License-Identifier: GPL-3.0-or-later
// merge and conflicts: copies of one notebook from several machines.
#include "CliCommand.h"

#include "JsonOutput.h"
#include "NotebookCommands.h"
#include "TerminalText.h"

#include "crypto/WipeBytes.h"
#include "merge/ConflictCopies.h"
#include "merge/GitMergeSide.h"
#include "merge/NotebookMerge.h"

#include <QJsonArray>
#include <QJsonObject>
#include <iostream>

namespace {

// How many times a notebook that refuses every password so far asks for another.
constexpr int kPasswordAttempts = 3;

// Git's temporary files are named, in prompts and messages, by the
// notebook's path in the repository when git gave it (--notebook-name %P).
QString ShownName(const CliOptions& options, const QString& path)
{
    return options.notebookName && GitMergeSide::IsGitTemporary(path) ? QString::fromStdString(*options.notebookName)
                                                                      : path;
}

// The passwords given so far, tried in turn on every notebook; a notebook
// that refuses them all asks for the next one.
class PasswordRing {
public:
    PasswordRing(NOTEBOOK_CORE& core, Command& command) : m_core(core), m_command(command) {}
    ~PasswordRing()
    {
        for (QString& password : m_known)
            WipeText(password);
    }
    PasswordRing(const PasswordRing&) = delete;
    PasswordRing& operator=(const PasswordRing&) = delete;

    // The notebook to merge from with the password that opens it (empty for
    // one without a password check); read as `owner`'s only, when given. The
    // merge reads the notebook as loaded here.
    MergeSource Open(const QString& path, std::optional<RequiredOwner> owner = std::nullopt)
    {
        try {
            auto notebook = std::make_shared<const LoadedNotebook>(m_core.LoadForReading(path, owner));
            const QString password = m_core.HasPasswordCheck(*notebook)
                ? TryOpen(path, [&](const QString& tried) { return m_core.PasswordOpens(*notebook, tried); })
                : QString();
            return {path, password, {}, owner, std::move(notebook)};
        } catch (const std::exception& error) {
            throw CommandFailure{kExitUnreadable, NOTEBOOK_CORE::DescribeFailure(Shown(path), error).toStdString()};
        }
    }

    // The target's password. The merge loads the target under its lock: a
    // password check at its start is judged from the first few kilobytes,
    // so that this load is the only one (see Command::OpenForWriting).
    QString OpenTarget(const QString& path)
    {
        std::optional<std::string> check;
        try {
            check = m_core.PeekPasswordCheck(path);
        } catch (const std::exception& error) {
            throw CommandFailure{kExitUnreadable, NOTEBOOK_CORE::DescribeFailure(Shown(path), error).toStdString()};
        }
        if (!check)
            return Open(path).password;
        const QString password =
            TryOpen(path, [&](const QString& tried) { return m_core.CheckAccepts(*check, tried); });
        if (!m_core.SettleTextEncoding(*check, password))
            m_core.SettleTextEncoding(m_core.LoadForReading(path));
        return password;
    }

private:
    QString TryOpen(const QString& path, const std::function<bool(const QString&)>& opens)
    {
        for (const QString& password : m_known) {
            if (opens(password))
                return password;
        }
        for (int attempt = 0; attempt < kPasswordAttempts && !(attempt > 0 && m_command.PasswordsFromCommand());
             ++attempt) {
            const std::string prompt =
                "Password for " + TerminalSafe(NOTEBOOK_CORE::FileNameOfPath(Shown(path))) + ": ";
            m_known.push_back(ReadOrNothing(prompt));
            if (opens(m_known.back()))
                return m_known.back();
        }
        throw CommandFailure{kExitUnreadable, "no password given opens " + Shown(path).toStdString()};
    }

    QString Shown(const QString& path) const { return ShownName(m_command.options(), path); }

    QString ReadOrNothing(const std::string& prompt)
    {
        try {
            return m_command.ReadPassword(prompt.c_str());
        } catch (const std::invalid_argument&) {
            return {}; // standard input ran out: the notebook stays unopened
        }
    }

    NOTEBOOK_CORE& m_core;
    Command& m_command;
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

// A conflict copy merged and moved into the history folder.
struct MovedCopy {
    QString from;
    QString to;
};

// Conflict copies are counted in one line unless --verbose asks for each.
void PrintSteps(const MergeSteps& steps, const CliOptions& options)
{
    if (options.json)
        return; // in PrintJsonOutcome, with the copies moved
    std::size_t copies = 0;
    for (const MergeStep& step : steps) {
        const bool copy = step.kind == MergeStep::Kind::ConflictCopy;
        copies += copy ? 1 : 0;
        if (!copy || options.verbose)
            std::cout << StepName(step.kind) << ": " << TerminalSafe(step.title) << "\n";
    }
    if (copies > 0 && !options.verbose)
        std::cout << "conflict copies: " << copies << " (--verbose lists them)\n";
}

QJsonArray SkippedAsJson(const ConflictCopies::Found& found)
{
    QJsonArray skipped;
    for (const ConflictCopies::Skipped& file : found.skipped)
        skipped << QJsonObject{{"path", file.path}, {"reason", file.reason}};
    return skipped;
}

// Every key always present, also when there was nothing to merge.
void PrintJsonOutcome(const MergeSteps& steps, const std::vector<MovedCopy>& moved, const QJsonArray& skipped,
                      const CliOptions& options)
{
    QJsonObject outcome;
    for (const MergeStep::Kind kind :
         {MergeStep::Kind::Added, MergeStep::Kind::Changed, MergeStep::Kind::Deleted, MergeStep::Kind::ConflictCopy}) {
        QJsonArray titles;
        for (const MergeStep& step : steps) {
            if (step.kind == kind)
                titles.append(step.title);
        }
        outcome[QString(StepName(kind)).replace(" copy", "Copies")] = titles;
    }
    QJsonArray movedCopies;
    for (const MovedCopy& copy : moved)
        movedCopies.append(QJsonObject{{"from", copy.from}, {"to", copy.to}});
    outcome["moved"] = movedCopies;
    outcome["skipped"] = skipped;
    outcome["written"] = !options.dryRun && !steps.empty();
    PrintJson(outcome);
}

// Files named like conflict copies that are not taken, each with the reason, on stderr.
void WarnOfSkipped(const ConflictCopies::Found& found)
{
    for (const ConflictCopies::Skipped& file : found.skipped)
        Warn("skipped " + file.path.toStdString() + ": " + file.reason.toStdString());
}

// Exit 1 tells a version-control tool to let the user look.
void ReportConflictCopies(const MergeSteps& steps)
{
    const auto copies = std::count_if(steps.begin(), steps.end(),
                                      [](const MergeStep& step) { return step.kind == MergeStep::Kind::ConflictCopy; });
    if (copies > 0)
        throw CommandFailure{kExitRefused,
                             std::to_string(copies)
                                 + " conflict copies were made: "
                                   "articles that differ on both sides, kept side by side"};
}

// `others` named on the command line are read as they are, through a link
// too; those found beside the notebook (`found`) only as the owner's files.
MergeSteps MergeInto(Command& command, const QString& target, const QStringList& others,
                     const std::optional<ConflictCopies::Found>& found = std::nullopt)
{
    const CliOptions& options = command.options();
    NOTEBOOK_CORE& core = command.core();
    PasswordRing passwords(core, command);
    const QString targetPassword = passwords.OpenTarget(target);
    std::vector<MergeSource> sources;
    for (const QString& other : others) {
        MergeSource source = passwords.Open(other, found ? std::optional(found->owner) : std::nullopt);
        source.name = GitMergeSide::ConflictName(other, QProcessEnvironment::systemEnvironment());
        sources.push_back(source);
    }
    std::optional<MergeSource> base;
    if (options.base)
        base = passwords.Open(QString::fromStdString(*options.base));
    core.m_currentPassword = targetPassword;
    const MergeSteps steps = NotebookMerge(core).Run(target, std::move(sources), std::move(base), !options.dryRun);
    PrintSteps(steps, options);
    return steps;
}

// Merges every conflict copy beside the notebook into it, then moves each
// into the notebook's history folder: merged, kept, out of the way.
void MergeConflictCopies(Command& command)
{
    const CliOptions& options = command.options();
    if (options.base)
        Misuse("sync programs keep no base: --conflicts takes no --base");
    command.TakeNotebook(0);
    const QString notebook = command.notebook();
    const ConflictCopies::Found found = ConflictCopies::Beside(notebook);
    WarnOfSkipped(found);
    const QStringList& copies = found.copies;
    const MergeSteps steps = copies.isEmpty() ? MergeSteps{} : MergeInto(command, notebook, copies, found);
    std::vector<MovedCopy> moved;
    if (!options.dryRun) {
        for (const QString& copy : copies) {
            const QString to = ConflictCopies::MoveToHistory(command.core().GetWorkingFolder(), notebook, copy);
            if (to.isEmpty())
                std::cerr << "quillsafe-cli: merged " << TerminalSafe(copy) << " but could not move it aside\n";
            else if (!options.json)
                std::cout << "moved: " << TerminalSafe(copy) << " -> " << TerminalSafe(to) << "\n";
            else
                moved.push_back({copy, to});
        }
    }
    if (options.json)
        PrintJsonOutcome(steps, moved, SkippedAsJson(found), options);
    ReportConflictCopies(steps);
}

void ListConflictCopies(Command& command)
{
    command.TakeNotebook(0);
    const ConflictCopies::Found found = ConflictCopies::Beside(command.notebook());
    WarnOfSkipped(found);
    const QStringList& copies = found.copies;
    if (command.options().json) {
        PrintJson({{"copies", QJsonArray::fromStringList(copies)}});
        return;
    }
    for (const QString& copy : copies)
        std::cout << TerminalSafe(copy) << "\n";
}

void Merge(Command& command)
{
    if (command.options().conflicts) {
        MergeConflictCopies(command);
        return;
    }
    command.TakeNotebook(1, /*orMore=*/true);
    const auto& arguments = command.options().arguments;
    QStringList others;
    for (std::size_t i = 1; i < arguments.size(); ++i)
        others << QString::fromStdString(arguments[i]);
    const MergeSteps steps = MergeInto(command, command.notebook(), others);
    if (command.options().json)
        PrintJsonOutcome(steps, {}, {}, command.options());
    ReportConflictCopies(steps);
}

} // namespace

void AddMergeCommands(CommandTable& table)
{
    table.emplace("merge", Merge);
    table.emplace("conflicts", ListConflictCopies);
}
