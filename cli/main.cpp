// SPDX-License-Identifier: GPL-3.0-or-later
// quillsafe-cli: the notebook operations of the program, for scripts, backups and tests.
#include "CliCommand.h"
#include "CliHelp.h"
#include "CliOptions.h"
#include "NotebookCommands.h"
#include "TerminalText.h"

#include "core/CoreConfiguration.h"
#include "core/ProcessHardening.h"
#include "history/GenerationKeeping.h"

#include <csignal>
#include <iostream>

int main(int argc, char** argv)
{
    HardenProcess();
    // A file-size limit (ulimit -f) then makes a write fail with EFBIG and the
    // usual message, instead of ending the program silently half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> words(argv + 1, argv + argc);
    CliOptions options;
    try {
        options = ParseCliOptions(words);
    } catch (const std::invalid_argument& error) {
        std::cerr << "quillsafe-cli: " << TerminalSafe(QString::fromStdString(error.what())) << "\n"
                  << CliHelp::Usage();
        return kExitUsage;
    }
    if (const auto answered = CliHelp::Answer(options))
        return *answered;
    try {
        CoreConfiguration::Current();
    } catch (const ConfigurationError& error) {
        std::cerr << "quillsafe-cli: " << TerminalSafe(QString::fromStdString(error.what())) << "\n";
        return kExitUnreadable;
    }
    GenerationKeeping::Install();
    GenerationKeeping::SetNotKeptNotice(
        [](const QString& reason) { Warn("this save is not in the history: " + reason.toStdString()); });
    return RunNotebookCommand(options);
}
