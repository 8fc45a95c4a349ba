// SPDX-License-Identifier: GPL-3.0-or-later
// check, salvage and recover: damaged notebooks diagnosed and their intact
// articles recovered; text the window kept and never saved, given back.
#include "CliCommand.h"
#include "JsonOutput.h"
#include "TerminalText.h"

#include "history/InterruptedRewrite.h"
#include "recovery/NotebookCheck.h"
#include "recovery/NotebookSalvage.h"
#include "recovery/RecoveryJournal.h"

#include <QJsonArray>
#include <QJsonObject>
#include <iostream>

namespace {

// These names are the "health" values in the JSON output, so scripts may depend on them. With no
// default case, a compiler can warn when a new health value is not handled.
const char* HealthName(NotebookHealth health)
{
    switch (health) {
    case NotebookHealth::Sound: return "sound";
    case NotebookHealth::WrongPassword: return "wrong-password";
    case NotebookHealth::CheckDamaged: return "password-check-damaged";
    case NotebookHealth::ArticlesDamaged: return "articles-damaged";
    case NotebookHealth::OuterLayerDamaged: return "file-damaged";
    case NotebookHealth::Torn: return "torn";
    case NotebookHealth::Unrecognised: return "unrecognised";
    }
    return "";
}

void PrintReport(const CheckReport& report, bool json)
{
    if (!json) {
        std::cout << NotebookCheck::Describe(report).toStdString() << "\n";
        // The text output adds 1 to the position held in the report, while the JSON below gives it
        // as it is: position 0 reads "article 1" in the text and 0 in the JSON.
        for (const UnreadableArticle& article : report.damagedArticles)
            std::cout << "damaged: article " << article.position + 1 << " "
                      << (article.title.isEmpty() ? "(title unreadable)" : "\"" + TerminalSafe(article.title) + "\"")
                      << "\n";
        return;
    }
    QJsonArray damaged;
    for (const UnreadableArticle& article : report.damagedArticles)
        damaged.append(QJsonObject{{"position", static_cast<qint64>(article.position)}, {"title", article.title}});
    // "firstBadOffset" is null when the report has none, which keeps it distinct from a fault at
    // offset 0.
    PrintJson({
        {"health", HealthName(report.health)},
        {"articles", static_cast<qint64>(report.liveArticles)},
        {"damagedArticles", damaged},
        {"repeatedTitles", QJsonArray::fromStringList(report.repeatedTitles)},
        {"firstBadOffset",
         report.firstBadOffset ? QJsonValue(static_cast<qint64>(*report.firstBadOffset)) : QJsonValue()},
    });
}

// The report is printed before the exit code is decided, so a failing check still shows its
// findings. The password is asked for only if the check needs one.
void Check(Command& command)
{
    command.TakeNotebook(0);
    const NotebookCheck check(command.core(), command.notebook());
    const QString password = check.NeedsPassword() ? command.ReadPassword("Password: ") : QString();
    const CheckReport report = check.Run(password);
    PrintReport(report, command.options().json);
    // Tested ahead of the health, so a rewrite that was cut off fails the command even if the
    // report says Sound, and its advice takes precedence over the wrong password and damage
    // messages.
    if (InterruptedRewrite::Of(command.core(), command.notebook()))
        throw CommandFailure{kExitUnreadable,
                             "its last rewrite in place was cut off. " + SafetyCopyAdvice(command.notebook())};
    if (report.health == NotebookHealth::WrongPassword)
        throw CommandFailure{kExitRefused, "Invalid Password."};
    if (report.health != NotebookHealth::Sound)
        throw CommandFailure{kExitUnreadable, "the notebook is damaged"};
}

void Salvage(Command& command)
{
    command.TakeNotebook(1);
    const QString out = QString::fromStdString(command.options().arguments[1]);
    // Salvage writes to a new file only. This also refuses the damaged notebook itself as the
    // output, since that path exists.
    if (NOTEBOOK_CORE::FileExists(out))
        Refuse(command.core().m_fileExistsMessage.toStdString());
    const NotebookSalvage salvage(command.core(), command.notebook());
    const QString password = salvage.NeedsPassword() ? command.ReadPassword("Password: ") : QString();
    // A wrong password is refused before anything is written; otherwise it could pass for damage
    // and every article for lost.
    if (salvage.NeedsPassword() && !salvage.Accepts(password))
        Refuse("Invalid Password.");
    const auto outcome = salvage.WriteTo(out, password);
    std::cout << "recovered " << outcome.recovered << " articles, lost " << outcome.lost << "\n";
}

// The kept text under the notebook's password, or under its own asked for
// once; a journal that cannot be read is set aside and the command fails.
std::optional<UnsavedArticle> ReadJournal(Command& command)
{
    RecoveryJournal journal;
    const QString& notebook = command.notebook();
    RecoveryJournal::Reading reading = journal.Read(notebook, command.core().m_currentPassword);
    // The notebook's own password was tried first. The kept text can be under another one, which
    // is asked for a single time; a second mismatch refuses the command and leaves the journal
    // where it is.
    if (reading.state == RecoveryJournal::State::OtherPassword) {
        const QString password = command.ReadPassword("Password of the kept text: ");
        reading = journal.Read(notebook, password);
        if (reading.state == RecoveryJournal::State::OtherPassword)
            Refuse("the kept text is under another password, and this one does not open it either");
    }
    if (reading.state == RecoveryJournal::State::Damaged) {
        // The journal is moved aside before the failure is thrown. An empty name means there is no
        // new place to report, so the message leaves that part out.
        const QString aside = RecoveryJournal::SetAside(notebook, RecoveryJournal::Unread::Damaged);
        throw CommandFailure{kExitUnreadable,
                             "the kept text is damaged"
                                 + (aside.isEmpty() ? std::string() : "; set aside as " + TerminalSafe(aside))};
    }
    return reading.article;
}

// What recover found and did.
struct Recovered {
    // Empty when there was no kept text to give back; both printing functions handle that.
    std::optional<UnsavedArticle> article;
    bool storedChanged = false; // the article it was opened from changed since
    QString savedAs;            // the title it was saved under; empty when not saved
    bool discarded = false;
};

// Prints nothing at all when no text was kept. A discard is not mentioned here, only in the JSON.
void PrintText(const Recovered& recovered)
{
    if (const auto& article = recovered.article)
        std::cout << "\"" << TerminalSafe(article->title) << "\" changed at "
                  << article->changedAt.toString("yyyy-MM-dd HH:mm").toStdString()
                  << (article->IsNew() ? ", a new article"
                                       : ", opened from \"" + TerminalSafe(article->openedTitle) + "\"")
                  << (recovered.storedChanged ? ", which was changed since" : "") << "\n";
    if (!recovered.savedAs.isEmpty())
        std::cout << "saved as \"" << TerminalSafe(recovered.savedAs) << "\"\n";
}

// "recovered" and "savedAs" are arrays of no or one entry, so a reader needs no special case for
// nothing found. "openedTitle" is null for a new article.
void PrintRecoveredJson(const Recovered& recovered)
{
    QJsonArray texts;
    if (const auto& article = recovered.article)
        texts.append(QJsonObject{
            {"title", article->title},
            {"changedAt", article->changedAt.toString(Qt::ISODate)},
            {"openedTitle", article->IsNew() ? QJsonValue() : QJsonValue(article->openedTitle)},
            {"storedArticleChanged", recovered.storedChanged},
        });
    PrintJson({
        {"recovered", texts},
        {"savedAs", recovered.savedAs.isEmpty() ? QJsonArray() : QJsonArray{recovered.savedAs}},
        {"discarded", recovered.discarded},
    });
}

// The notebook is opened even if no journal exists, and it must come first: ReadJournal tries the
// core's current password.
Recovered FindRecovered(Command& command)
{
    Recovered recovered;
    const LoadedNotebook notebook = command.Open(); // its password is what the kept text is usually under
    if (!RecoveryJournal::Exists(command.notebook()))
        return recovered;
    recovered.article = ReadJournal(command);
    // A new article has no stored counterpart to compare with, so storedChanged stays false for
    // it.
    if (recovered.article && !recovered.article->IsNew())
        recovered.storedChanged = recovered.article->StoredArticleChanged(
            command.core().ReadArticleBody(notebook, recovered.article->openedTitle));
    return recovered;
}

// Without --save or --discard the kept text is only shown and the journal stays, so the command
// can be repeated.
void Recover(Command& command)
{
    command.TakeNotebook(0);
    const CliOptions& options = command.options();
    if (options.save && options.discard)
        Misuse("--save and --discard exclude each other");
    Recovered recovered = FindRecovered(command);
    if (recovered.article && options.save)
        recovered.savedAs = recovered.article->SaveAsRecoveredCopy(command.core());
    // The journal is removed only after the copy has been saved: if saving throws, this line is
    // not reached and the kept text is still there for another try.
    if (recovered.article && (options.save || options.discard)) {
        RecoveryJournal::Remove(command.notebook());
        recovered.discarded = options.discard;
    }
    if (options.json)
        PrintRecoveredJson(recovered);
    else
        PrintText(recovered);
}

} // namespace

void AddRecoveryCommands(CommandTable& table)
{
    table.insert({{"check", Check}, {"salvage", Salvage}, {"recover", Recover}});
}
