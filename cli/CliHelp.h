// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CommandDefinitions.h"

#include <optional>
#include <string>

// The help texts of quillsafe-cli, made from CommandDefinitions.
namespace CliHelp {

// The list of commands with the global options and the exit statuses.
std::string Overview();
// One command's synopsis, description, options and exit statuses.
std::string OfCommand(const CommandDefinition& command);
// The usage lines alone, for a usage error.
std::string Usage();
// Answers --version, --help, `help [COMMAND]` and a missing command with the
// exit status to end with; nothing for a command to run.
std::optional<int> Answer(const CliOptions& options);

} // namespace CliHelp
