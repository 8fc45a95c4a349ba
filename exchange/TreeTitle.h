// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Titles of imported articles by their place in a tree of folders or nodes:
// "Parent / Child", at most 1000 characters long.
class TreeTitle {
public:
    static QString Child(const QString& parentTitle, const QString& name);
};
