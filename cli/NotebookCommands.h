#pragma once

struct CliOptions;

enum CliExitCode { kExitDone = 0, kExitRefused = 1, kExitUsage = 2, kExitUnreadable = 3 };

// Runs one subcommand; prints one line on standard error for every failure.
int RunNotebookCommand(const CliOptions& options);
