// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialogs/PasswordDialogForm.h"

#include <functional>

// Asks for the password of a notebook that carries a password check. One
// attempt per showing: a refused password closes the dialog as cancelled.
class PASSWORD_ENTER_WINDOW : public PasswordDialogForm {
    Q_OBJECT

public:
    explicit PASSWORD_ENTER_WINDOW(QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

    QString m_password;         // the accepted password, as typed
    int m_passwordAccepted = 0; // 1 when the password was accepted
    // Judges the password in place of the notebook's password check (lost with a damaged notebook).
    std::function<bool(const QString& password)> m_accepts;

private:
    QLineEdit* m_passwordEdit;
};
