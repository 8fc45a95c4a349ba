// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// A stretch of a text in UTF-16 code units, from begin up to (not including) end.
struct TextSpan {
    qsizetype begin = 0;
    qsizetype end = 0;

    qsizetype Length() const { return end - begin; }
    bool operator==(const TextSpan&) const = default;
};
