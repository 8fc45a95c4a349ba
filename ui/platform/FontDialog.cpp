// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/FontDialog.h"

#include "ui/platform/DialogScript.h"
#include "ui/platform/FocusReturn.h"
#include "ui/platform/ScriptedAnswers.h"

#include <QFontDialog>

namespace {

ScriptedAnswers<std::optional<FontChoice>> g_answers("font dialog"); // an empty entry stands for Cancel
// Holds the argument of the latest GetFont call; queuing answers does not reset it.
FontChoice g_lastInitial;

} // namespace

std::optional<FontChoice> FontDialog::GetFont(QWidget* parent, const FontChoice& initial)
{
    g_lastInitial = initial;
    if (DialogScript::isScripted())
        return g_answers.Next("font dialog", std::nullopt);
    // Made after the scripted return, so only a real dialog moves the focus.
    const FocusReturn focusReturn(parent);
    bool accepted = false;
    // On cancel Qt gives back the initial font, which looks like a choice; only the flag tells the
    // two apart.
    const QFont chosen = QFontDialog::getFont(&accepted, initial.font, parent);
    if (!accepted)
        return std::nullopt;
    return FontChoice{chosen, initial.color};
}

void FontDialog::setNextFont(const FontChoice& choice) { g_answers.Queue(choice); }

void FontDialog::setNextCancel() { g_answers.Queue(std::nullopt); }

FontChoice FontDialog::lastInitial() { return g_lastInitial; }
