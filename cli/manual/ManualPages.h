// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The manual pages of both programs in roff (man(7)), made from the CLI's
// table of commands so that they never say other than `help` does.
namespace ManualPages {

// quillsafe-cli(1): every command with its synopsis, options and exit statuses.
std::string OfCli(const std::string& version);
// quillsafe(1): the window, its files and environment.
std::string OfWindow(const std::string& version);

} // namespace ManualPages
