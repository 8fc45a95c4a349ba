// SPDX-License-Identifier: GPL-3.0-or-later
// check and salvage: damaged notebooks diagnosed and their intact articles recovered.
#include "CliCommand.h"
#include "JsonOutput.h"
#include "TerminalText.h"

#include "history/InterruptedRewrite.h"
#include "recovery/NotebookCheck.h"
#include "recovery/NotebookSalvage.h"

#include <QJsonArray>
#include <QJsonObject>
#include <iostream>

namespace {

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
        for (const UnreadableArticle& article : report.damagedArticles)
            std::cout << "damaged: article " << article.position + 1 << " "
                      << (article.title.isEmpty() ? "(title unreadable)" : "\"" + TerminalSafe(article.title) + "\"")
                      << "\n";
        return;
    }
    QJsonArray damaged;
    for (const UnreadableArticle& article : report.damagedArticles)
        damaged.append(QJsonObject{{"position", static_cast<qint64>(article.position)}, {"title", article.title}});
    PrintJson({
        {"health", HealthName(report.health)},
        {"articles", static_cast<qint64>(report.liveArticles)},
        {"damagedArticles", damaged},
        {"repeatedTitles", QJsonArray::fromStringList(report.repeatedTitles)},
        {"firstBadOffset",
         report.firstBadOffset ? QJsonValue(static_cast<qint64>(*report.firstBadOffset)) : QJsonValue()},
    });
}

void Check(Command& command)
{
    command.TakeNotebook(0);
    const NotebookCheck check(command.core(), command.notebook());
    const QString password = check.NeedsPassword() ? command.ReadPassword("Password: ") : QString();
    const CheckReport report = check.Run(password);
    PrintReport(report, command.options().json);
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
    if (NOTEBOOK_CORE::FileExists(out))
        Refuse(command.core().m_fileExistsMessage.toStdString());
    const NotebookSalvage salvage(command.core(), command.notebook());
    const QString password = salvage.NeedsPassword() ? command.ReadPassword("Password: ") : QString();
    if (salvage.NeedsPassword() && !salvage.Accepts(password))
        Refuse("Invalid Password.");
    const auto outcome = salvage.WriteTo(out, password);
    std::cout << "recovered " << outcome.recovered << " articles, lost " << outcome.lost << "\n";
}

} // namespace

void AddRecoveryCommands(CommandTable& table) { table.insert({{"check", Check}, {"salvage", Salvage}}); }
