// SPDX-License-Identifier: GPL-3.0-or-later
// history and restore: the kept versions of a notebook.
#include "CliCommand.h"
#include "JsonOutput.h"
#include "TerminalText.h"

#include "history/DeletedArticles.h"
#include "history/GenerationRestore.h"
#include "history/GenerationStore.h"
#include "history/InterruptedRewrite.h"
#include "history/NotebookSnapshot.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <iostream>

namespace {

// One line of the listing. With a snapshot, the version was read and `changed` counts; with
// `unreadable` set, reading it threw. With neither, it was not looked into, or gave no snapshot
// without an error, which the text listing shows as another password.
struct HistoryRow {
    Generation generation;
    std::optional<NotebookSnapshot> snapshot;
    QStringList changed;
    QString unreadable; // why this generation could not be read, naming it
};

// The generation's articles; a generation that does not read is named, and the listing goes on.
std::optional<NotebookSnapshot> SnapshotOf(NOTEBOOK_CORE& core, HistoryRow& row, const QString& password,
                                           NotebookSnapshot::Bodies bodies)
{
    try {
        return NotebookSnapshot::Read(core, core.LoadForReading(row.generation.path), password, bodies);
    } catch (const std::exception& error) {
        row.unreadable = NOTEBOOK_CORE::DescribeFailure(row.generation.path, error);
        return std::nullopt;
    }
}

// Each generation's articles and the titles changed from the version after
// it, the newest being `newest`; false, and the rows half read, when two
// versions' bodies cannot be told apart as read (cipher texts under two keys).
bool ReadSnapshots(NOTEBOOK_CORE& core, std::vector<HistoryRow>& rows, std::optional<NotebookSnapshot> newest,
                   const QString& password, NotebookSnapshot::Bodies bodies)
{
    // The walk goes from the newest version to the oldest, and `newer` is always the one handled
    // just before: first the live notebook, then each row in turn.
    std::optional<NotebookSnapshot> newer = std::move(newest);
    for (HistoryRow& row : rows) {
        // The same rows may come through a second time, so what the first pass left is cleared.
        row.unreadable.clear();
        row.changed.clear();
        row.snapshot = SnapshotOf(core, row, password, bodies);
        if (row.snapshot && newer) {
            if (!row.snapshot->ComparableWith(*newer))
                return false;
            row.changed = row.snapshot->TitlesDifferingFrom(*newer);
        }
        // Set even when this version gave no snapshot. The next older one then has nothing to be
        // compared with: if the second of three versions is unreadable, the third still shows its
        // article count, but its changed titles stay empty.
        newer = row.snapshot;
    }
    return true;
}

// Each version is loaded once and its bodies compared by cipher text; only
// versions under different keys (one without a password check) are read
// again and compared deciphered.
std::vector<HistoryRow> HistoryRows(Command& command, const std::vector<Generation>& generations)
{
    std::vector<HistoryRow> rows;
    for (const Generation& generation : generations)
        rows.push_back({generation, std::nullopt, {}, {}});
    // A plain listing stops here: no version is loaded and the notebook is not opened.
    if (!command.options().articles)
        return rows;
    NOTEBOOK_CORE& core = command.core();
    using Bodies = NotebookSnapshot::Bodies;
    std::optional<NotebookSnapshot> newest =
        NotebookSnapshot::Read(core, command.Open(), core.m_currentPassword, Bodies::ByCipherText);
    if (!ReadSnapshots(core, rows, std::move(newest), core.m_currentPassword, Bodies::ByCipherText)) {
        // The first pass took `newest` over, so the live notebook is read anew, and every row is
        // filled again from the start.
        newest = NotebookSnapshot::Read(core, core.LoadForReading(command.notebook()), core.m_currentPassword,
                                        Bodies::ByPlainText);
        ReadSnapshots(core, rows, std::move(newest), core.m_currentPassword, Bodies::ByPlainText);
    }
    // Warnings wait until the last pass is over, so that a version read twice is named once.
    for (const HistoryRow& row : rows) {
        if (!row.unreadable.isEmpty())
            Warn("kept version " + row.generation.id.toStdString() + ": " + row.unreadable.toStdString());
    }
    return rows;
}

void PrintHistoryJson(const std::vector<HistoryRow>& rows)
{
    QJsonArray array;
    for (const HistoryRow& row : rows) {
        // Without --articles, or under another password, the contents are unknown: null.
        const bool known = row.snapshot.has_value();
        // An empty changedTitles list is not the same as null: [] goes with a version that was
        // read but has no differing titles noted, null with one whose contents are unknown.
        array.append(QJsonObject{
            {"id", row.generation.id},
            {"time", row.generation.time.toString(Qt::ISODateWithMs)},
            {"size", row.generation.size},
            {"articles", known ? QJsonValue(static_cast<qint64>(row.snapshot->ArticleCount())) : QJsonValue()},
            {"changedTitles", known ? QJsonValue(QJsonArray::fromStringList(row.changed)) : QJsonValue()},
            {"unreadable", row.unreadable.isEmpty() ? QJsonValue() : QJsonValue(row.unreadable)},
        });
    }
    PrintJson({{"generations", array}});
}

void PrintText(const std::vector<HistoryRow>& rows, bool articles)
{
    for (const HistoryRow& row : rows) {
        std::cout << row.generation.id.toStdString() << "  " << row.generation.LocalTimeText().toStdString() << "  "
                  << row.generation.size << " bytes";
        // The order of the tests matters: a row without a snapshot is called "another password"
        // only when no read error is noted and --articles asked for the contents.
        if (row.snapshot)
            std::cout << "  " << row.snapshot->ArticleCount()
                      << " articles  changed: " << TerminalSafe(row.changed.join(", "));
        else if (!row.unreadable.isEmpty())
            std::cout << "  (unreadable)";
        else if (articles)
            std::cout << "  (another password)";
        std::cout << "\n";
    }
}

std::vector<DeletedArticle> DeletedArticlesOf(Command& command)
{
    // Opening comes first because the search below deciphers with the core's current password.
    command.Open();
    return DeletedArticles(command.core(), command.notebook(), command.core().m_currentPassword);
}

void PrintDeleted(const std::vector<DeletedArticle>& deleted, bool json)
{
    if (!json) {
        for (const DeletedArticle& article : deleted)
            std::cout << TerminalSafe(article.title) << "  (" << article.generation.id.toStdString() << "  "
                      << article.generation.LocalTimeText().toStdString() << ")\n";
        return;
    }
    QJsonArray array;
    for (const DeletedArticle& article : deleted) {
        array.append(QJsonObject{
            {"title", article.title},
            {"generation", article.generation.id},
            {"time", article.generation.time.toString(Qt::ISODateWithMs)},
        });
    }
    PrintJson({{"deleted", array}});
}

void History(Command& command)
{
    command.TakeNotebook(0);
    // Deleted articles are a listing of their own: this branch neither builds the rows nor reaches
    // the exit status for unreadable versions below.
    if (command.options().deleted) {
        if (command.options().articles)
            Misuse("'history' takes --deleted or --articles, not both");
        PrintDeleted(DeletedArticlesOf(command), command.options().json);
        return;
    }
    const GenerationStore store(command.core().m_productTitle, command.notebook());
    const auto rows = HistoryRows(command, store.List());
    if (command.options().json)
        PrintHistoryJson(rows);
    else
        PrintText(rows, command.options().articles);
    // Counted after printing, so the whole listing is out before the command fails. Without
    // --articles no version is read and the count is 0.
    const auto unreadable =
        std::count_if(rows.begin(), rows.end(), [](const HistoryRow& row) { return !row.unreadable.isEmpty(); });
    if (unreadable > 0)
        throw CommandFailure{kExitUnreadable, std::to_string(unreadable) + " kept version(s) could not be read"};
}

// The password a generation's articles are enciphered with: the notebook's
// own, else the one the user gives for that version.
QString GenerationPassword(Command& command, const Generation& generation)
{
    NOTEBOOK_CORE& core = command.core();
    // A version without a password check has no password to test, so the empty one is returned and
    // nothing is asked.
    if (!core.HasPasswordCheck(generation.path))
        return {};
    // Relies on the notebook having been opened before, as Restore does, since that is the
    // password tried first. The user is asked only when it does not fit, and has one attempt.
    if (NotebookSnapshot::Accepts(core, generation.path, core.m_currentPassword))
        return core.m_currentPassword;
    const QString password = command.ReadPassword("Password of that version: ");
    if (!NotebookSnapshot::Accepts(core, generation.path, password))
        Refuse("Invalid Password.");
    return password;
}

void RestoreSafetyCopy(Command& command)
{
    // Works without opening the notebook, so no password is needed on this path.
    const auto interrupted = InterruptedRewrite::Of(command.core(), command.notebook());
    if (!interrupted)
        Refuse("no rewrite of this notebook was interrupted: there is no safety copy to put back");
    interrupted->RestoreSafetyCopy(command.core());
}

// The deleted article comes back as a live one, from the newest version holding it.
void RestoreDeleted(Command& command)
{
    const QString title = command.RequiredTitle();
    const std::vector<DeletedArticle> deleted = DeletedArticlesOf(command);
    // Titles must match exactly, upper and lower case included.
    const auto found = std::find_if(deleted.begin(), deleted.end(),
                                    [&](const DeletedArticle& article) { return article.title == title; });
    if (found == deleted.end())
        Refuse("no deleted article titled \"" + title.toStdString()
               + "\" is in a kept version (a live article's versions need --generation)");
    command.core().SaveArticleBody(command.notebook(), title, found->body);
}

// The options are looked at in a fixed order: --safety-copy wins over the others; without
// --generation, --title brings back a deleted article; --generation alone restores the whole
// notebook, and together with --title just that article.
void Restore(Command& command)
{
    command.TakeNotebook(0);
    if (command.options().safetyCopy) {
        RestoreSafetyCopy(command);
        return;
    }
    if (!command.options().generation) {
        if (!command.options().title)
            Misuse("'restore' needs --generation, --title or --safety-copy");
        RestoreDeleted(command);
        return;
    }
    NOTEBOOK_CORE& core = command.core();
    const QString id = QString::fromStdString(*command.options().generation);
    // Looked up before anything is opened or written, so an unknown id ends the command with the
    // notebook untouched.
    const auto generation = GenerationStore(core.m_productTitle, command.notebook()).Find(id);
    if (!generation)
        Refuse("no kept version \"" + id.toStdString() + "\" of this notebook");
    GenerationRestore restore(core, command.notebook());
    // The whole version is put back without Open or OpenForWriting being called here; only the
    // single article below needs a password.
    if (!command.options().title) {
        restore.RestoreWhole(*generation);
        return;
    }
    const QString title = command.RequiredTitle();
    // Must come before GenerationPassword, which tries the password settled here on the kept
    // version.
    command.OpenForWriting();
    if (!restore.RestoreArticle(*generation, title, GenerationPassword(command, *generation)))
        Refuse("that version holds no article titled \"" + title.toStdString() + "\"");
}

} // namespace

// insert leaves a command already in the table under the same name as it is.
void AddHistoryCommands(CommandTable& table) { table.insert({{"history", History}, {"restore", Restore}}); }
