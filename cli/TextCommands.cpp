// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that find and change what was written: search, replace and spell.
#include "CliCommand.h"
#include "CliOptions.h"
#include "JsonOutput.h"
#include "TerminalText.h"

#include "core/ArticleSearch.h"
#include "core/NotebookReplace.h"
#include "core/PersonalDictionary.h"
#include "core/SpellingChoice.h"
#include "richtext/DocumentReplace.h"
#include "richtext/RtfText.h"
#include "text/SpellChecker.h"

#include <QJsonArray>
#include <QJsonObject>
#include <functional>
#include <iostream>
#include <memory>

namespace {

// The pattern of the second argument under the command's options; an
// expression that cannot be used is a usage error.
TextPattern PatternOfArguments(const Command& command)
{
    const CliOptions& options = command.options();
    // The options say what to ignore and the pattern takes what to respect, hence the negations:
    // --ignore-case style options turn a flag to false, while regex passes unchanged.
    const TextPattern pattern(QString::fromStdString(options.arguments[1]),
                              {!options.ignoreCase, !options.ignoreAccents, options.regex});
    if (!pattern.Problem().isEmpty())
        Misuse(pattern.Problem().toStdString());
    return pattern;
}

// The spans as [{"start", "end"}] in characters (code points), as a
// program indexing the text counts them, each object completed by `more`;
// `spans` are in order.
template <typename Span>
QJsonArray SpansAsJson(const QString& text, const std::vector<Span>& spans,
                       const std::function<TextSpan(const Span&)>& spanOf,
                       const std::function<void(QJsonObject&, const Span&)>& more = {})
{
    QJsonArray array;
    // Both counters live across all spans, so the text is walked once however many spans there
    // are. In "a", an emoji, "b" the units are 0, 1-2 and 3; the low surrogate adds nothing, so
    // unit 3 is character 2.
    qsizetype unit = 0;
    qint64 characters = 0;
    // Only moves forward: a target behind the current unit would get the present count instead of
    // its own. That is why the spans must be in order.
    const auto charactersAt = [&](qsizetype target) {
        for (; unit < target; ++unit)
            characters += text[unit].isLowSurrogate() ? 0 : 1;
        return characters;
    };
    for (const Span& span : spans) {
        // A statement of its own, so that the start is counted before the walk goes on to the end.
        const qint64 start = charactersAt(spanOf(span).begin);
        QJsonObject object{{"start", start}, {"end", charactersAt(spanOf(span).end)}};
        // Empty by default, and calling an empty std::function throws.
        if (more)
            more(object, span);
        array.append(object);
    }
    return array;
}

QJsonArray MatchSpansAsJson(const QString& text, const std::vector<TextMatch>& matches)
{
    // The span type is named because it cannot be deduced from a lambda passed as a std::function.
    return SpansAsJson<TextMatch>(text, matches, [](const TextMatch& match) { return match.span; });
}

QJsonObject MatchesAsJson(const QString& title, const ArticleMatches& matches)
{
    return {
        {"title", title},
        {"titleMatches", MatchSpansAsJson(title, matches.title)},
        {"bodyMatches", MatchSpansAsJson(matches.bodyText, matches.body)},
    };
}

// Plain output prints each title as soon as the search hands it over. With JSON the articles are
// gathered, and FindIn() works out the spans of each, since one object must hold them all.
void Search(Command& command)
{
    command.TakeNotebook(1);
    // Built before the notebook is opened, so an unusable expression is reported without opening
    // it.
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
    // Printed even when nothing was found: a script then gets an empty "articles" list along with
    // the refusing exit status.
    if (command.options().json)
        PrintJson({{"articles", articles}});
    if (!found)
        throw CommandFailure{kExitRefused, {}}; // as grep: nothing found, nothing said
}

// Titles that could not be changed are part of the JSON object, but in plain output they go
// through Warn() instead of standing among the results. Whether anything was written is told in
// JSON only.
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
    // A changed title shows both names, as in "Old -> New: 3"; an unchanged one gives "Old: 3".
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
    // The lambda holds replaceInBody by reference, so that object must be declared first and
    // outlive `replace`. Titles and bodies share one pattern and one replacement text.
    const NotebookReplace replace(
        pattern, QString::fromStdString(options.arguments[2]), options.titles,
        [&](const QString&, std::string_view rtf) { return replaceInBody.ReplaceInBody(rtf); });
    command.OpenForWriting();
    // A dry run takes the same path, opening for writing included; only this last argument
    // differs, and the report is printed either way.
    const NotebookReplaceReport report = replace.Run(command.core(), command.notebook(), !options.dryRun);
    PrintReplaceReport(report, options.json);
    // Skipped titles alone do not count as a replacement: with no article changed, the command
    // ends as a search that found nothing.
    if (report.articles.empty())
        throw CommandFailure{kExitRefused, {}};
}

// The dictionaries of --lang's languages, else of those chosen for the
// notebook; a language without a dictionary is a usage error.
std::unique_ptr<SpellChecker> CheckerOf(const Command& command)
{
    const std::optional<std::string>& given = command.options().languages;
    // Empty parts are dropped: "de,,fr" gives two languages, while "," gives none and is refused
    // below. A --lang that is given wins over the notebook's choice, even when it names nothing.
    const QStringList languages = given ? QString::fromStdString(*given).split(u',', Qt::SkipEmptyParts)
                                        : SpellingChoice::Of(command.notebook()).languages;
    if (languages.isEmpty())
        Misuse("--lang names no language");
    auto checker = std::make_unique<SpellChecker>(languages);
    // One missing dictionary is enough to refuse: checking with the others alone would report
    // every word of that language as misspelled.
    if (!checker->Missing().isEmpty())
        Misuse("no dictionary is installed for " + checker->Missing().join(", ").toStdString()
               + " (installed: " + SpellChecker::InstalledLanguages().join(", ").toStdString() + ")");
    return checker;
}

QJsonObject MisspelledAsJson(const QString& title, const QString& text, const std::vector<TextSpan>& misspelled)
{
    // The word is cut by the span's UTF-16 positions, while "start" and "end" beside it count code
    // points; a program must not expect the two to come from the same numbers.
    const auto word = [&](QJsonObject& object, const TextSpan& span) {
        object["word"] = text.mid(span.begin, span.Length());
    };
    return {
        {"title", title},
        {"misspelled",
         SpansAsJson<TextSpan>(
             text, misspelled, [](const TextSpan& span) { return span; }, word)},
    };
}

// Lists each word once, in the order of first appearance: "teh cat teh" gives "teh". The
// comparison minds case, so "Teh" and "teh" are both shown.
void PrintMisspelled(const QString& title, const QString& text, const std::vector<TextSpan>& misspelled)
{
    QStringList words;
    for (const TextSpan& span : misspelled)
        if (!words.contains(text.mid(span.begin, span.Length())))
            words << text.mid(span.begin, span.Length());
    std::cout << TerminalSafe(title) << ": " << TerminalSafe(words.join(", ")) << "\n";
}

void Spell(Command& command)
{
    command.TakeNotebook(0);
    const CliOptions& options = command.options();
    // The languages are settled before Open(), from the options or from the notebook's own choice.
    const std::unique_ptr<SpellChecker> checker = CheckerOf(command);
    const LoadedNotebook notebook = command.Open();
    NOTEBOOK_CORE& core = command.core();
    // Needs the password, so it comes after Open(), and it must come before the first check, or
    // the user's own words would be reported.
    checker->AddWords(PersonalDictionary(core.m_productTitle, command.notebook()).Read(core.m_currentPassword));
    const std::optional<QString> onlyTitle =
        options.title ? std::optional(QString::fromStdString(*options.title)) : std::nullopt;
    // Two flags, because a title that exists but has no mistakes is a success, while a title that
    // does not exist is a refusal.
    bool titleFound = false;
    bool misspelledFound = false;
    QJsonArray articles;
    DamagedArticles damaged;
    core.ForEachLiveArticle(
        notebook, core.m_currentPassword,
        [&](const StoredArticle& article) {
            // The title must match exactly. The walk goes on after a match, so articles that share
            // a title are all checked.
            if (onlyTitle && article.title != *onlyTitle)
                return;
            titleFound = true;
            const QString text = PlainTextOfRtf(article.body);
            const std::vector<TextSpan> misspelled = checker->Misspelled(text);
            if (misspelled.empty())
                return;
            misspelledFound = true;
            if (options.json)
                articles.append(MisspelledAsJson(article.title, text, misspelled));
            else
                PrintMisspelled(article.title, text, misspelled);
        },
        &damaged);
    // Reported before the title is judged, so a reader who gets "no article is titled" has already
    // been told of articles that could not be read.
    ReportDamaged(damaged);
    if (onlyTitle && !titleFound)
        Refuse("no article is titled \"" + onlyTitle->toStdString() + "\"");
    // Names the languages really used, which matters when --lang was not given.
    if (options.json)
        PrintJson({{"languages", QJsonArray::fromStringList(checker->Languages())}, {"articles", articles}});
    if (misspelledFound)
        throw CommandFailure{kExitRefused, {}}; // listed above
}

} // namespace

// The handlers are local to this file, so the table is the only way to reach them; the key is the
// command's name as typed.
void AddTextCommands(CommandTable& table)
{
    table.insert({
        {"search", Search},
        {"replace", Replace},
        {"spell", Spell},
    });
}
