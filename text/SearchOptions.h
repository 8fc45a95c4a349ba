// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/Folding.h"

// How a search compares: the three choices of the search dialog and of the
// command-line tool. The default is the exact comparison (UTF-16 code units,
// case-sensitive, no normalisation).
struct SearchOptions {
    bool matchCase = true;
    bool matchAccents = true;
    bool regularExpression = false;

    Folding TextFolding() const { return {!matchCase, !matchAccents}; }
    bool operator==(const SearchOptions&) const = default;
};
