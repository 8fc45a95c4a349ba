// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialogs/PasswordDialogForm.h"

// Gives a notebook without a password its first one: before the dialog
// closes, the notebook's articles are enciphered under the password typed
// twice and its password check is added, in one write. A password that could
// not be written keeps the dialog open.
class PASSWORD_SETTING_WINDOW : public PasswordDialogForm {
    Q_OBJECT

public:
    explicit PASSWORD_SETTING_WINDOW(QWidget* parent = nullptr);

    void accept() override;

    QString m_newPassword; // the password that was set; empty after Cancel

private:
    bool GivePassword(const QString& password);

    QLineEdit* m_passwordEdit;
    QLineEdit* m_confirmationEdit;
};
