// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/ModalDialog.h"

#include "ui/platform/DialogScript.h"
#include "ui/platform/FocusReturn.h"
#include "ui/platform/ScriptedAnswers.h"

#include <QDialog>
#include <QTimer>

namespace {

// One queue serves all dialogs run through here, so fillers must be queued in the order the
// dialogs appear.
ScriptedAnswers<ModalDialog::Filler> g_fillers("dialog");

ModalDialog::Filler NextFiller(const QDialog& dialog)
{
    return g_fillers.Next("dialog: " + dialog.objectName(), [](QDialog& unanswered) { unanswered.reject(); });
}

} // namespace

int ModalDialog::Run(QDialog& dialog)
{
    // Outlives the exec() call below, so it acts only after the dialog has closed.
    const FocusReturn focusReturn(dialog.parentWidget());
    if (DialogScript::isScripted()) {
        Filler filler = NextFiller(dialog);
        QTimer::singleShot(0, &dialog, [&dialog, filler] {
            filler(dialog);
            // A filler that closes nothing would leave exec() waiting forever; the dialog is noted
            // by its object name and rejected, so the run goes on.
            if (dialog.isVisible()) {
                DialogScript::noteUnexpected("dialog left open: " + dialog.objectName());
                dialog.reject();
            }
        });
    }
    return dialog.exec();
}

void ModalDialog::setNextFiller(Filler filler) { g_fillers.Queue(std::move(filler)); }
