#pragma once

#include "CliCommand.h"

// merge and conflicts: copies of one notebook from several machines.
CommandTable MergeCommands();
