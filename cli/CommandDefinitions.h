// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CliOptions.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// One option of quillsafe-cli: its long name (without the dashes), the name
// of its value (none for a switch), one line of help, and the field of
// CliOptions it sets.
struct OptionDefinition {
    const char* name;
    const char* valueName; // nullptr: a switch
    const char* help;
    using Field = std::variant<bool CliOptions::*, std::optional<std::string> CliOptions::*>;
    Field field;
};

// One subcommand: how it is called, what it does, which options it takes and
// what its exit statuses mean. The help, the manual page and the shell
// completions are all made from this table.
struct CommandDefinition {
    const char* name;
    std::vector<const char*> synopses; // what follows the name, one line per form
    const char* summary;               // one line, for the list of commands
    const char* description;           // a paragraph, for the command's own help
    std::vector<const char*> options;  // long names, from CommandDefinitions::Options()
    std::vector<std::pair<int, const char*>> exits;
};

namespace CommandDefinitions {

// Options every command takes.
const std::vector<OptionDefinition>& GlobalOptions();
// Every option, the global ones first.
const std::vector<OptionDefinition>& Options();
const OptionDefinition& Option(const std::string& name);
const std::vector<CommandDefinition>& Commands();
// nullptr for a name that is no command.
const CommandDefinition* Find(const std::string& name);
// What each exit status means for every command.
const std::vector<std::pair<int, const char*>>& ExitStatuses();
// Paragraphs that hold for every command: where passwords come from, code pages, exported files.
const std::vector<const char*>& Notes();

} // namespace CommandDefinitions
