#include "ui/platform/ColorDialog.h"

#include "ui/platform/DialogScript.h"
#include "ui/platform/FocusReturn.h"

#include <QColorDialog>
#include <QQueue>

namespace {

QQueue<std::optional<QColor>> g_answers; // an empty entry stands for Cancel

} // namespace

std::optional<QColor> ColorDialog::GetColor(QWidget* parent, const QColor& initial)
{
    if (DialogScript::isScripted()) {
        if (!g_answers.isEmpty())
            return g_answers.dequeue();
        DialogScript::noteUnexpected("colour dialog");
        return std::nullopt;
    }
    const FocusReturn focusReturn(parent);
    const QColor chosen = QColorDialog::getColor(initial, parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

void ColorDialog::setNextColor(const QColor& color) { g_answers.enqueue(color); }

void ColorDialog::setNextCancel() { g_answers.enqueue(std::nullopt); }
