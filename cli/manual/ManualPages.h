// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ManualDocument.h"

#include <string>

// The manuals of both programs, made from the CLI's table of commands so
// that they never say other than `help` does.
namespace ManualPages {

// quillsafe-cli(1): every command with its synopsis, options and exit statuses.
ManualDocument OfCli(const std::string& version);
// quillsafe(1): the window, its files and environment.
ManualDocument OfWindow(const std::string& version);

} // namespace ManualPages
