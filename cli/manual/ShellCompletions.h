// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Completions of quillsafe-cli's commands, options and notebooks (.SP files)
// for bash, zsh and fish, made from the CLI's table of commands.
namespace ShellCompletions {

std::string Bash();
std::string Zsh();
std::string Fish();

} // namespace ShellCompletions
