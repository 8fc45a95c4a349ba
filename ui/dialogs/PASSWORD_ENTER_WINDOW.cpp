// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/PASSWORD_ENTER_WINDOW.h"

#include "ui/platform/MessageBox.h"

#include <QLineEdit>

// Takes one password and leaves it in m_password, with m_passwordAccepted at 1, once it is judged
// right. An unusable entry keeps the dialog open, whereas a wrong one is told and ends in reject,
// which sets the flag to 0.
PASSWORD_ENTER_WINDOW::PASSWORD_ENTER_WINDOW(QWidget* parent)
    : PasswordDialogForm(QStringLiteral("PASSWORD_ENTER_WINDOW"), parent),
      m_passwordEdit(AddPasswordField(tr("ENTER THE PASSWORD"), QStringLiteral("passwordEdit")))
{
    AddButtons();
}

void PASSWORD_ENTER_WINDOW::accept()
{
    const QString typed = m_passwordEdit->text();
    if (RefuseUnusable({typed}))
        return;
    // Only the result 2 counts as a match.
    const bool accepted = m_accepts ? m_accepts(typed) : m_core.VerifyPassword(m_notebookPath, typed) == 2;
    if (accepted) {
        m_passwordAccepted = 1;
        m_password = typed;
        QDialog::accept();
        return;
    }
    MessageBox::Tell(this, InvalidPasswordText());
    reject();
}

void PASSWORD_ENTER_WINDOW::reject()
{
    m_passwordAccepted = 0;
    QDialog::reject();
}
