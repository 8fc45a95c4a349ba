// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>

// Prints a command's --json answer: one object on one line, with the format's
// "version" (docs/json.md describes each command's object).
void PrintJson(QJsonObject object);
