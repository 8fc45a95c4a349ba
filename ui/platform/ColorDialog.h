// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <optional>

class QWidget;

// The colour dialog of the program. Tests queue the next colour (or a
// cancel); in scripted mode an unanswered dialog counts as cancelled and is
// noted with DialogScript.
class ColorDialog {
public:
    // The chosen colour, or nothing when cancelled.
    static std::optional<QColor> GetColor(QWidget* parent, const QColor& initial);

    // ---- test hooks ----
    static void setNextColor(const QColor& color);
    static void setNextCancel();
};
