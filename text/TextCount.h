// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Words and characters of a text as a reader counts them.
struct TextCount {
    qsizetype words = 0;
    qsizetype characters = 0;

    // Words between Unicode word boundaries that hold a letter, a digit or a
    // symbol such as an emoji; words joined by a hyphen ("home-boy") are one.
    // Characters are what the reader sees as one (a letter with its accents,
    // an emoji with its modifiers); line and paragraph breaks are none.
    static TextCount Of(const QString& text);
};
