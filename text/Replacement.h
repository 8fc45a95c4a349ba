// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/TextPattern.h"

#include <QString>
#include <QStringView>
#include <string>
#include <vector>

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

// A match as a preview shows it: a few characters either side of it, cut
// at line ends.
struct MatchInContext {
    QString before;
    QString matched;
    QString after;
};
MatchInContext ContextOf(QStringView text, TextSpan span);

// A stored body with the chosen matches of a replace replaced, how many
// were, and every match (chosen or not) in its context.
struct ReplacedBody {
    std::string bytes;
    int replaced = 0;
    std::vector<MatchInContext> matches;
};
