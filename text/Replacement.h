// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/TextPattern.h"

#include <QString>
#include <QStringView>

// The text that takes a match's place. After a regular expression, \1 to \9
// and $1 to $9 stand for the groups of the match (a group that took no part
// is empty), \\ and $$ for \ and $; a word's replacement is taken as it stands.
QString ExpandReplacement(QStringView replacement, QStringView original, const TextMatch& match,
                          bool regularExpression);

// A plain text with every match replaced, and how many were.
struct ReplacedText {
    QString text;
    int replaced = 0;
};
ReplacedText ReplaceAll(QStringView text, const TextPattern& pattern, QStringView replacement);
