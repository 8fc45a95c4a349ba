// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliCommand.h"

#include "JsonOutput.h"
#include "NotebookCommands.h"
#include "TerminalText.h"

#include "exchange/NotebookExporter.h"
#include "exchange/NotebookImporter.h"
#include "exchange/PlaintextFiles.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <iostream>
#include <memory>

namespace {

// QTextDocument's Markdown and PDF output need fonts, which need a GUI
// application; the offscreen platform gives one without a display.
std::unique_ptr<QGuiApplication> TextLayoutApplication()
{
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
    ExportTarget target =
        ExportTarget::Parse(destination, format ? std::optional(QString::fromStdString(*format)) : std::nullopt);
    target.embedPictures = command.options().embedPictures;
    if (target.singleFile && QFileInfo::exists(target.path))
        Refuse(target.path.toStdString() + " already exists");
    command.Open();
    const auto application = TextLayoutApplication();
    const auto articles = NotebookExporter::ReadArticles(command.core(), command.notebook());
    std::cerr << "quillsafe-cli: " << PlaintextFiles::Warning().toStdString() << "\n";
    PrintList(command, "files",
              NotebookExporter::Export(target, QFileInfo(command.notebook()).completeBaseName(), articles));
    for (const QString& picture : NotebookExporter::NotCarried(target, articles))
        std::cerr << "quillsafe-cli: could not be carried: " << TerminalSafe(picture) << "\n";
}

void Import(Command& command)
{
    command.TakeNotebook(1, /*orMore=*/true);
    QStringList paths;
    for (std::size_t i = 1; i < command.options().arguments.size(); ++i)
        paths << QString::fromStdString(command.options().arguments[i]);
    command.Open();
    const auto application = TextLayoutApplication();
    PrintList(command, "titles", NotebookImporter::Import(command.core(), command.notebook(), paths));
}

} // namespace

void AddExchangeCommands(CommandTable& table) { table.insert({{"export", Export}, {"import", Import}}); }
