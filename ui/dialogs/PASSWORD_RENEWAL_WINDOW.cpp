// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/PASSWORD_RENEWAL_WINDOW.h"

#include "ui/platform/MessageBox.h"

#include <QLineEdit>

// Collects and checks the passwords for a change, but writes nothing to the notebook itself: the
// caller finds both passwords in the public members after acceptance. The checks in accept run
// from the cheap comparison of the two new entries to the verification of the current password,
// and each failure returns with the dialog still open.
PASSWORD_RENEWAL_WINDOW::PASSWORD_RENEWAL_WINDOW(QWidget* parent)
    : PasswordDialogForm(QStringLiteral("PASSWORD_RENEWAL_WINDOW"), parent),
      m_currentEdit(AddPasswordField(tr("ENTER THE CURRENT PASSWORD"), QStringLiteral("currentPasswordEdit"))),
      m_newEdit(AddPasswordField(tr("ENTER THE NEW PASSWORD"), QStringLiteral("newPasswordEdit"))),
      m_confirmationEdit(
          AddPasswordField(tr("RE-TYPE THE NEW PASSWORD (CONFIRMATION)"), QStringLiteral("confirmationEdit")))
{
    AddStrengthEstimate(m_newEdit, m_confirmationEdit);
    AddButtons();
}

void PASSWORD_RENEWAL_WINDOW::accept()
{
    if (m_newEdit->text() != m_confirmationEdit->text()) {
        MessageBox::Tell(this, MismatchText());
        return;
    }
    const QString current = m_currentEdit->text();
    // The strength is asked about only when both passwords are usable, so at most one message
    // appears.
    if (RefuseUnusable({current, m_newEdit->text()}) || !StrengthAccepted())
        return;
    if (m_core.VerifyPassword(m_notebookPath, current) != 2) {
        MessageBox::Tell(this, InvalidPasswordText());
        m_passwordAccepted = 0;
        return;
    }
    m_passwordAccepted = 1;
    m_newPassword = m_newEdit->text();
    m_currentPassword = current;
    QDialog::accept();
}

void PASSWORD_RENEWAL_WINDOW::reject()
{
    m_passwordAccepted = 0;
    QDialog::reject();
}
