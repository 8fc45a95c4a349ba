// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/OkCancelButtons.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

// Builds the button row as a child of the dialog, which thereby owns it; the caller still has to
// put it into a layout. The row's signals lead to accept and reject, which are virtual, so a
// dialog that overrides them gets the click in its own version.
QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QCoreApplication::translate("OkCancelButtons", "OK"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setAccessibleName(QCoreApplication::translate("OkCancelButtons", "Cancel"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}
