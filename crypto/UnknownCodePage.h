// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/NotebookError.h"

// A code page name that iconv does not know, or that names no ANSI code page
// (one that keeps ASCII as it is). The message says which and why.
// Given on a command line, it is a usage error.
class UnknownCodePage : public NotebookError {
public:
    using NotebookError::NotebookError;
};
