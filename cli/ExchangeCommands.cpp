// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliCommand.h"

#include "JsonOutput.h"
#include "NotebookCommands.h"
#include "TerminalText.h"

#include "exchange/ImportFileReader.h"
#include "exchange/NotebookExporter.h"
#include "exchange/NotebookImporter.h"
#include "exchange/PlaintextFiles.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <algorithm>
#include <iostream>
#include <memory>

namespace {

// QTextDocument's Markdown and PDF output need fonts, which need a GUI
// application; the offscreen platform gives one without a display.
std::unique_ptr<QGuiApplication> TextLayoutApplication()
{
    // QGuiApplication keeps a reference to argc and the argv pointers for as long as it lives,
    // which is longer than this call, so they are static. They are writable because Qt takes out
    // the options it understands. The closing nullptr is not counted in argc.
    static int argc = 3;
    static char name[] = "quillsafe-cli";
    static char platformOption[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, platformOption, platform, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// The files written or the titles given, one a line, or as the JSON object's `key`.
void PrintList(const Command& command, const char* key, const QStringList& lines)
{
    if (command.options().json) {
        PrintJson({{key, QJsonArray::fromStringList(lines)}});
        return;
    }
    for (const QString& line : lines)
        std::cout << TerminalSafe(line) << "\n";
}

void Export(Command& command)
{
    command.TakeNotebook(1);
    const QString destination = QString::fromStdString(command.options().arguments[1]);
    const auto& format = command.options().format;
    // Without --format, Parse gets nullopt and has only the destination to go by.
    ExportTarget target =
        ExportTarget::Parse(destination, format ? std::optional(QString::fromStdString(*format)) : std::nullopt);
    target.embedPictures = command.options().embedPictures;
    // Both usage checks and the check for an existing file come before Open, so a call that cannot
    // succeed ends before the notebook is opened.
    if (target.ToStandardOutput() && command.options().json)
        Misuse("'export' to - writes the file to standard output, which leaves no room for --json");
    if (target.singleFile && !target.ToStandardOutput() && QFileInfo::exists(target.path))
        Refuse(target.path.toStdString() + " already exists");
    command.Open();
    // Held in a named variable so that it lives until the export is done; a temporary would be
    // gone before the first document is laid out.
    const auto application = TextLayoutApplication();
    const auto articles = NotebookExporter::ReadArticles(command.core(), command.notebook());
    // Goes to standard error, so that standard output holds nothing but the exported file or the
    // list of files.
    std::cerr << "quillsafe-cli: " << PlaintextFiles::Warning().toStdString() << "\n";
    const QString bookTitle = QFileInfo(command.notebook()).completeBaseName();
    if (target.ToStandardOutput())
        std::cout << NotebookExporter::Stream(target, bookTitle, articles) << std::flush;
    else
        PrintList(command, "files", NotebookExporter::Export(target, bookTitle, articles));
    for (const QString& picture : NotebookExporter::NotCarried(target, articles))
        std::cerr << "quillsafe-cli: could not be carried: " << TerminalSafe(picture) << "\n";
}

// "-" among the paths is one article read from standard input: titled by
// --title (else the time, as save titles it), of the kind --format names
// (else plain text).
StoredArticle ArticleFromStandardInput(const CliOptions& options)
{
    // An empty --title counts as none, and the article gets the time stamp.
    QString title = QString::fromStdString(options.title.value_or(""));
    if (title.isEmpty())
        title = NOTEBOOK_CORE::MakeTimeStamp();
    const QString kind = QString::fromStdString(options.format.value_or("txt"));
    return ImportFileReader::ReadStream(QByteArray::fromStdString(ReadInputFile("-")), kind, title);
}

// Every article the paths hold, in their order.
std::vector<StoredArticle> ArticlesToImport(const CliOptions& options)
{
    // The first argument is the notebook itself. Import has called TakeNotebook(1, true) by now,
    // so there is at least one path after it.
    const auto paths = std::vector(options.arguments.begin() + 1, options.arguments.end());
    const auto fromInput = std::count(paths.begin(), paths.end(), "-");
    if (fromInput > 1)
        Misuse("'import' reads standard input (-) once");
    if (fromInput == 0 && (options.title || options.format))
        Misuse("'import' takes --title and --format only for what it reads from standard input (-)");
    std::vector<StoredArticle> articles;
    QStringList files;
    // Files are gathered and read in runs, each run ended by "-" or by the end of the list. For
    // a.txt b.txt - c.txt, ReadPaths gets the first two, then standard input is read, then
    // ReadPaths gets c.txt. Clearing the list keeps a file from being read twice.
    const auto readFiles = [&] {
        for (StoredArticle& article : NotebookImporter::ReadPaths(files))
            articles.push_back(std::move(article));
        files.clear();
    };
    for (const std::string& path : paths) {
        if (path != "-") {
            files << QString::fromStdString(path);
            continue;
        }
        readFiles();
        articles.push_back(ArticleFromStandardInput(options));
    }
    // The last run: the files after "-", or all of them when there is no "-".
    readFiles();
    return articles;
}

void Import(Command& command)
{
    command.TakeNotebook(1, /*orMore=*/true);
    command.OpenForWriting(); // before standard input: with --password-stdin the password line comes first
    const auto application = TextLayoutApplication();
    // ArticlesToImport is evaluated before Append is entered, so if reading any path throws,
    // nothing has been appended yet.
    PrintList(command, "titles",
              NotebookImporter::Append(command.core(), command.notebook(), ArticlesToImport(command.options())));
}

} // namespace

void AddExchangeCommands(CommandTable& table) { table.insert({{"export", Export}, {"import", Import}}); }
