// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialogs/PasswordDialogForm.h"

// Takes the current password and a new one (typed twice) for a password
// change. Stays open until the entries are consistent or the user cancels.
class PASSWORD_RENEWAL_WINDOW : public PasswordDialogForm {
    Q_OBJECT

public:
    explicit PASSWORD_RENEWAL_WINDOW(QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

    QString m_newPassword;      // the new password, as typed
    QString m_currentPassword;  // the current password, as typed and verified
    int m_passwordAccepted = 0; // 1 when the change was accepted

private:
    QLineEdit* m_currentEdit;
    QLineEdit* m_newEdit;
    QLineEdit* m_confirmationEdit;
};
