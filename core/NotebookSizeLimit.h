// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Preferences.h"

#include <cstdint>

// The largest notebook or settings file the program reads, in MiB: a file
// above it is refused before any of it is read, so that a wrong file (or a
// hostile one) cannot exhaust memory. 4 GiB unless changed.
extern const PreferenceDefinition kNotebookSizeLimitPreference;

// The preference in bytes.
std::uint64_t NotebookSizeLimit();
