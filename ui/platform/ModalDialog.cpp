#include "ui/platform/ModalDialog.h"

#include "ui/platform/DialogScript.h"
#include "ui/platform/FocusReturn.h"

#include <QDialog>
#include <QQueue>
#include <QTimer>

namespace {

QQueue<ModalDialog::Filler> g_fillers;

ModalDialog::Filler NextFiller(const QDialog& dialog)
{
    if (!g_fillers.isEmpty())
        return g_fillers.dequeue();
    DialogScript::noteUnexpected("dialog: " + dialog.objectName());
    return [](QDialog& unanswered) { unanswered.reject(); };
}

} // namespace

int ModalDialog::Run(QDialog& dialog)
{
    const FocusReturn focusReturn(dialog.parentWidget());
    if (DialogScript::isScripted()) {
        Filler filler = NextFiller(dialog);
        QTimer::singleShot(0, &dialog, [&dialog, filler] {
            filler(dialog);
            if (dialog.isVisible()) {
                DialogScript::noteUnexpected("dialog left open: " + dialog.objectName());
                dialog.reject();
            }
        });
    }
    return dialog.exec();
}

void ModalDialog::setNextFiller(Filler filler) { g_fillers.enqueue(std::move(filler)); }
