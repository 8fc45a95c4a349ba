#pragma once

#include "CliCommand.h"

// export and import: articles out to files of other programs and back in.
CommandTable ExchangeCommands();
