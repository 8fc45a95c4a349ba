// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

class QWidget;
class TextEncoding;

// The title as it can be stored in a notebook kept in a legacy code page.
// When the title holds a character that the code page cannot, the user is
// asked first; Yes gives the title with "?" in place of each such character,
// No gives none (nothing is saved).
std::optional<QString> TitleInCodePage(QWidget* parent, const TextEncoding& encoding, const QString& title);
