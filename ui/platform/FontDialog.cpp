#include "ui/platform/FontDialog.h"

#include "ui/platform/DialogScript.h"
#include "ui/platform/FocusReturn.h"

#include <QFontDialog>
#include <QQueue>

namespace {

QQueue<std::optional<FontChoice>> g_answers; // an empty entry stands for Cancel
FontChoice g_lastInitial;

} // namespace

std::optional<FontChoice> FontDialog::GetFont(QWidget* parent, const FontChoice& initial)
{
    g_lastInitial = initial;
    if (DialogScript::isScripted()) {
        if (!g_answers.isEmpty())
            return g_answers.dequeue();
        DialogScript::noteUnexpected("font dialog");
        return std::nullopt;
    }
    const FocusReturn focusReturn(parent);
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, initial.font, parent);
    if (!accepted)
        return std::nullopt;
    return FontChoice{chosen, initial.color};
}

void FontDialog::setNextFont(const FontChoice& choice) { g_answers.enqueue(choice); }

void FontDialog::setNextCancel() { g_answers.enqueue(std::nullopt); }

FontChoice FontDialog::lastInitial() { return g_lastInitial; }
