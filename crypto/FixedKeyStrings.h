// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The six fixed key strings every installation shares: the whole-file key
// string and the five element names. All of them feed the key derivation.
struct FixedKeyStrings {
    QString fileKeyString;    // F1
    QString passwordCheckTag; // F2
    QString articleTag;       // F3
    QString titleTag;         // F4
    QString bodyTag;          // F5
    QString lastNotebookTag;  // F6
};
