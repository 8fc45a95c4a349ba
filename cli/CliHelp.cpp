// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliHelp.h"

#include "CliCommand.h"

#include <iostream>
#include <sstream>

namespace CliHelp {

namespace {

// Turns the command and option tables into help text and answers the command lines that ask for
// help or name no command. The text builders return strings, so Answer alone picks the stream:
// standard output for help that was asked for, standard error for a usage error. Answer works from
// the parsed options only; a number is the status to end with, an empty result leaves the command
// to the caller.
constexpr const char* kProgram = "quillsafe-cli";
constexpr std::size_t kHelpColumn = 28;

// The help starts at column 28, counting the two leading spaces. A left part of 25 characters is
// padded with one space; from 26 on the help moves to a line of its own, which also keeps the
// unsigned subtraction below from wrapping round.
void PutColumns(std::ostream& out, const std::string& left, const std::string& right)
{
    out << "  " << left;
    if (left.size() + 2 >= kHelpColumn)
        out << "\n" << std::string(kHelpColumn, ' ');
    else
        out << std::string(kHelpColumn - 2 - left.size(), ' ');
    out << right << "\n";
}

void PutOption(std::ostream& out, const OptionDefinition& option)
{
    std::string left = std::string("--") + option.name;
    if (option.valueName)
        left += std::string(" ") + option.valueName;
    PutColumns(out, left, option.help);
}

void PutGlobalOptions(std::ostream& out)
{
    out << "Global options:\n";
    for (const OptionDefinition& option : CommandDefinitions::GlobalOptions())
        PutOption(out, option);
}

// The paragraph as lines of at most 78 characters, the first after `lead`,
// the others indented as far.
void PutWrapped(std::ostream& out, const std::string& text, const std::string& lead = {})
{
    std::istringstream words(text);
    std::string line = lead;
    std::size_t wordsOnLine = 0;
    for (std::string word; words >> word; ++wordsOnLine) {
        // The 1 is the space before the word: a line of 70 takes a word of 7 (78), not one of 8.
        // The first word of a line is placed whatever its length, so an overlong word cannot loop
        // or leave an empty line.
        if (wordsOnLine > 0 && line.size() + 1 + word.size() > 78) {
            out << line << "\n";
            line = std::string(lead.size(), ' ');
            wordsOnLine = 0;
        }
        line += (wordsOnLine == 0 ? "" : " ") + word;
    }
    out << line << "\n";
}

void PutExitStatuses(std::ostream& out, const std::vector<std::pair<int, const char*>>& statuses)
{
    out << "Exit status:\n";
    for (const auto& [code, meaning] : statuses)
        PutWrapped(out, meaning, "  " + std::to_string(code) + "  ");
}

} // namespace

std::string Usage()
{
    // The global options are spelled out by hand here, unlike the rest of the help, so a change to
    // GlobalOptions() does not reach this line.
    return std::string("usage: ") + kProgram
        + " [--password-stdin | --password-command CMD] [--code-page NAME] COMMAND [ARGUMENTS] [OPTIONS]\n" + "       "
        + kProgram + " help [COMMAND]\n       " + kProgram + " --version\n";
}

std::string Overview()
{
    std::ostringstream out;
    out << Usage() << "\nCommands:\n";
    for (const CommandDefinition& command : CommandDefinitions::Commands())
        PutColumns(out, command.name, command.summary);
    out << "\n";
    PutGlobalOptions(out);
    for (const char* note : CommandDefinitions::Notes()) {
        out << "\n";
        PutWrapped(out, note);
    }
    out << "\n";
    PutExitStatuses(out, CommandDefinitions::ExitStatuses());
    out << "\n";
    out << "'" << kProgram << " help COMMAND' or '" << kProgram << " COMMAND --help' shows one command.\n";
    return out.str();
}

std::string OfCommand(const CommandDefinition& command)
{
    std::ostringstream out;
    const char* lead = "usage: ";
    for (const char* synopsis : command.synopses) {
        out << lead << kProgram << " " << command.name << " " << synopsis << "\n";
        lead = "       ";
    }
    out << "\n";
    PutWrapped(out, command.description);
    if (!command.options.empty()) {
        out << "\nOptions:\n";
        for (const char* name : command.options)
            PutOption(out, CommandDefinitions::Option(name));
    }
    out << "\n";
    PutGlobalOptions(out);
    out << "\n";
    PutExitStatuses(out, command.exits);
    return out.str();
}

std::optional<int> Answer(const CliOptions& options)
{
    // Tested first, so --version wins over --help and over any command.
    if (options.version) {
        std::cout << kProgram << " " << QUILLSAFE_VERSION << "\n";
        return kExitDone;
    }
    const bool helpCommand = options.command == "help";
    if (!options.help && !helpCommand) {
        if (!options.command.empty())
            return std::nullopt;
        std::cerr << Usage() << "'" << kProgram << " help' lists the commands.\n";
        return kExitUsage;
    }
    // `help COMMAND`, `COMMAND --help`, and `help --help` for the help command's own.
    std::string topic = options.command;
    // `help list` gives the topic "list", `help --help` keeps "help", and plain `help` clears it
    // for the overview. `list --help nb` stays with "list", since arguments count only after
    // `help`.
    if (helpCommand && !options.arguments.empty())
        topic = options.arguments[0];
    else if (helpCommand && !options.help)
        topic.clear();
    if (topic.empty()) {
        std::cout << Overview();
        return kExitDone;
    }
    const CommandDefinition* command = CommandDefinitions::Find(topic);
    // `help list show` is refused rather than answered for the first name.
    if (!command || (helpCommand && options.arguments.size() > 1)) {
        std::cerr << kProgram << ": 'help' takes one command name; '" << kProgram << " help' lists them\n";
        return kExitUsage;
    }
    std::cout << OfCommand(*command);
    return kExitDone;
}

} // namespace CliHelp
