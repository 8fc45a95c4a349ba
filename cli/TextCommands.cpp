// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that find and change what was written: search and replace.
#include "CliCommand.h"
#include "CliOptions.h"
#include "JsonOutput.h"
#include "TerminalText.h"

#include "core/ArticleSearch.h"
#include "core/NotebookReplace.h"
#include "richtext/DocumentReplace.h"
#include "richtext/RtfText.h"

#include <QJsonArray>
#include <QJsonObject>
#include <iostream>

namespace {

// The pattern of the second argument under the command's options; an
// expression that cannot be used is a usage error.
TextPattern PatternOfArguments(const Command& command)
{
    const CliOptions& options = command.options();
    const TextPattern pattern(QString::fromStdString(options.arguments[1]),
                              {!options.ignoreCase, !options.ignoreAccents, options.regex});
    if (!pattern.Problem().isEmpty())
        Misuse(pattern.Problem().toStdString());
    return pattern;
}

// The matches as [{"start", "end"}] in characters (code points), as a
// program indexing the text counts them; `matches` are in order.
QJsonArray SpansAsJson(const QString& text, const std::vector<TextMatch>& matches)
{
    QJsonArray spans;
    qsizetype unit = 0;
    qint64 characters = 0;
    const auto charactersAt = [&](qsizetype target) {
        for (; unit < target; ++unit)
            characters += text[unit].isLowSurrogate() ? 0 : 1;
        return characters;
    };
    for (const TextMatch& match : matches) {
        const qint64 start = charactersAt(match.span.begin);
        spans.append(QJsonObject{{"start", start}, {"end", charactersAt(match.span.end)}});
    }
    return spans;
}

QJsonObject MatchesAsJson(const QString& title, const ArticleMatches& matches)
{
    return {
        {"title", title},
        {"titleMatches", SpansAsJson(title, matches.title)},
        {"bodyMatches", SpansAsJson(matches.bodyText, matches.body)},
    };
}

void Search(Command& command)
{
    command.TakeNotebook(1);
    const ArticleSearch search(PatternOfArguments(command), PlainTextOfRtf);
    const LoadedNotebook notebook = command.Open();
    DamagedArticles damaged;
    bool found = false;
    QJsonArray articles;
    const auto take = [&](long, const StoredArticle& article) {
        found = true;
        if (command.options().json)
            articles.append(MatchesAsJson(article.title, search.FindIn(article)));
        else
            std::cout << TerminalSafe(article.title) << "\n";
    };
    search.Run(command.core(), notebook, command.core().m_currentPassword, take, {}, &damaged);
    ReportDamaged(damaged);
    if (command.options().json)
        PrintJson({{"articles", articles}});
    if (!found)
        throw CommandFailure{kExitRefused, {}}; // as grep: nothing found, nothing said
}

void PrintReplaceReport(const NotebookReplaceReport& report, bool json)
{
    if (json) {
        QJsonArray articles;
        for (const ReplacedArticle& article : report.articles)
            articles.append(QJsonObject{
                {"title", article.title}, {"newTitle", article.newTitle}, {"replacements", article.replaced}});
        QJsonArray skipped;
        for (const SkippedArticle& article : report.skipped)
            skipped.append(
                QJsonObject{{"title", article.title}, {"newTitle", article.newTitle}, {"reason", article.reason}});
        PrintJson({{"articles", articles}, {"skipped", skipped}, {"written", report.written}});
        return;
    }
    for (const ReplacedArticle& article : report.articles) {
        std::cout << TerminalSafe(article.title);
        if (article.newTitle != article.title)
            std::cout << " -> " << TerminalSafe(article.newTitle);
        std::cout << ": " << article.replaced << "\n";
    }
    for (const SkippedArticle& article : report.skipped)
        Warn("kept the title \"" + article.title.toStdString() + "\": " + article.reason.toStdString());
}

void Replace(Command& command)
{
    command.TakeNotebook(2);
    const CliOptions& options = command.options();
    const TextPattern pattern = PatternOfArguments(command);
    const DocumentReplace replaceInBody(pattern, QString::fromStdString(options.arguments[2]));
    const NotebookReplace replace(
        pattern, QString::fromStdString(options.arguments[2]), options.titles,
        [&](const QString&, std::string_view rtf) { return replaceInBody.ReplaceInBody(rtf); });
    command.Open(); // the write loads the notebook again under its lock
    const NotebookReplaceReport report = replace.Run(command.core(), command.notebook(), !options.dryRun);
    PrintReplaceReport(report, options.json);
    if (report.articles.empty())
        throw CommandFailure{kExitRefused, {}};
}

} // namespace

void AddTextCommands(CommandTable& table)
{
    table.insert({
        {"search", Search},
        {"replace", Replace},
    });
}
