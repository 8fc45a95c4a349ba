// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/PASSWORD_SETTING_WINDOW.h"

#include "ui/platform/MessageBox.h"

#include <QLineEdit>

// Takes a first password twice and has the core write it to the notebook before the dialog closes.
// In accept the entries must match, be usable and pass the strength check before GivePassword is
// called. m_newPassword is filled only after the write succeeded, so a caller can tell from it
// whether a password was set.
PASSWORD_SETTING_WINDOW::PASSWORD_SETTING_WINDOW(QWidget* parent)
    : PasswordDialogForm(QStringLiteral("PASSWORD_SETTING_WINDOW"), parent),
      m_passwordEdit(AddPasswordField(tr("SET THE PASSWORD FOR THIS DOCUMENT"), QStringLiteral("passwordEdit"))),
      m_confirmationEdit(
          AddPasswordField(tr("RE-TYPE THE PASSWORD (CONFIRMATION)"), QStringLiteral("confirmationEdit")))
{
    AddStrengthEstimate(m_passwordEdit, m_confirmationEdit);
    AddButtons();
}

void PASSWORD_SETTING_WINDOW::accept()
{
    const QString password = m_passwordEdit->text();
    if (password != m_confirmationEdit->text()) {
        MessageBox::Tell(this, MismatchText());
        return;
    }
    if (RefuseUnusable({password}) || !StrengthAccepted())
        return;
    if (!GivePassword(password)) {
        MessageBox::Tell(this, tr("The password could not be written to the notebook %1.").arg(m_notebookPath));
        return;
    }
    m_newPassword = password;
    QDialog::accept();
}

// Turns an exception from the core into false, so that accept has a single failure path and
// nothing is thrown through Qt's event handling.
bool PASSWORD_SETTING_WINDOW::GivePassword(const QString& password)
{
    try {
        return m_core.GiveFirstPassword(m_notebookPath, password);
    } catch (const std::exception&) {
        return false; // unreadable notebook: reported like a failed write
    }
}
