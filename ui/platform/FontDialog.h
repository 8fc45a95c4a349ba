// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <optional>

class QWidget;

// What the font dialog was started with and what it gave back: a font with
// its effects (bold, italic, underline, strike-out) and a text colour.
struct FontChoice {
    QFont font;
    QColor color;
};

// The font dialog of the program. Qt's font dialog offers no colour, so the
// colour it gives back is the one it started with. Tests queue the next
// choice (or a cancel) and read what the dialog was started with; in
// scripted mode an unanswered dialog counts as cancelled and is noted with
// DialogScript.
class FontDialog {
public:
    static std::optional<FontChoice> GetFont(QWidget* parent, const FontChoice& initial);

    // ---- test hooks ----
    static void setNextFont(const FontChoice& choice);
    static void setNextCancel();
    static FontChoice lastInitial();
};
