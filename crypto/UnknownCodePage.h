// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

// A code page name that iconv does not know, or that names no ANSI code page
// (one that keeps ASCII as it is). The message says which and why.
class UnknownCodePage : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};
