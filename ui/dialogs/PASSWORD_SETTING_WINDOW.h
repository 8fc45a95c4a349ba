#pragma once

#include "ui/dialogs/PasswordDialogForm.h"

// Gives a notebook without a password its first one: the password typed
// twice is written into the notebook's password check before the dialog
// closes. A password that could not be written keeps the dialog open.
class PASSWORD_SETTING_WINDOW : public PasswordDialogForm {
    Q_OBJECT

public:
    explicit PASSWORD_SETTING_WINDOW(QWidget* parent = nullptr);

    void accept() override;

    QString m_notebookPath; // set by the caller before showing
    QString m_newPassword;  // the password that was set; empty after Cancel

private:
    QLineEdit* m_passwordEdit;
    QLineEdit* m_confirmationEdit;
};
