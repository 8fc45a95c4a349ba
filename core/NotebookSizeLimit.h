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

// The largest file the program takes in besides notebooks (an import, a body
// file for a save), in MiB: a larger one is refused before any of it is read.
// 256 MiB unless changed.
extern const PreferenceDefinition kImportSizeLimitPreference;

// The preference in bytes.
std::uint64_t ImportSizeLimit();
