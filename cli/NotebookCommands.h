// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct CliOptions;

// Runs one subcommand; prints one line on standard error for every failure.
int RunNotebookCommand(const CliOptions& options);
