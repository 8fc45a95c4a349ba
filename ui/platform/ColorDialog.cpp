// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/ColorDialog.h"

#include "ui/platform/DialogScript.h"
#include "ui/platform/FocusReturn.h"
#include "ui/platform/ScriptedAnswers.h"

#include <QColorDialog>

namespace {

ScriptedAnswers<std::optional<QColor>> g_answers("colour dialog"); // an empty entry stands for Cancel

} // namespace

std::optional<QColor> ColorDialog::GetColor(QWidget* parent, const QColor& initial)
{
    // Scripted mode returns before a FocusReturn is made, so a queued answer leaves the focus
    // alone.
    if (DialogScript::isScripted())
        return g_answers.Next("colour dialog", std::nullopt);
    // Lives until the function returns, so the focus goes back after a cancel as well as after a
    // choice.
    const FocusReturn focusReturn(parent);
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // Qt reports a cancelled dialog as an invalid colour.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

void ColorDialog::setNextColor(const QColor& color) { g_answers.Queue(color); }

void ColorDialog::setNextCancel() { g_answers.Queue(std::nullopt); }
