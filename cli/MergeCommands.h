#pragma once

#include <functional>
#include <map>
#include <string>

struct CliOptions;

// The merge subcommands (merge, conflicts), each returning its exit status.
const std::map<std::string, std::function<int(const CliOptions&)>>& MergeCommands();
