// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/NOTEBOOK_CORE.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// The common frame of the three password dialogs: caption "Password
// Protection", no close box, labelled masked fields in Arial 10.1 pt, an OK
// button that Enter presses and a Cancel button that Esc presses. Each dialog
// owns its own core object, on which its password checks run. Above the
// fields the dialog names the notebook the password is for.
class PasswordDialogForm : public QDialog {
    Q_OBJECT

public:
    static QString InvalidPasswordText(); // "Invalid Password."
    static QString MismatchText();        // "These passwords don't match."

    QString m_notebookPath; // set by the caller before showing

protected:
    PasswordDialogForm(const QString& objectName, QWidget* parent);

    // Adds a label and a masked edit box below the fields added before.
    QLineEdit* AddPasswordField(const QString& label, const QString& objectName);
    // Adds the OK and Cancel row and puts the focus into the first field.
    void AddButtons();
    // A password that cannot be used as typed (see PasswordRefusal) is named
    // in a message and the dialog stays open; true when one was.
    bool RefuseUnusable(const QStringList& passwords);
    // Adds, below the fields, the strength of the new password as it is
    // typed, the confirmation that a weak one needs, and a "Generate" button
    // that fills both fields with a random passphrase and shows it once.
    void AddStrengthEstimate(QLineEdit* newPassword, QLineEdit* confirmation);
    // True unless the new password is weak and its confirmation is not
    // ticked; then says so.
    bool StrengthAccepted();

    void showEvent(QShowEvent* event) override;

    NOTEBOOK_CORE m_core;

private:
    QFont FieldFont() const;
    void ShowStrength(const QString& password);
    void FillWithPassphrase();

    QVBoxLayout* m_layout;
    QLabel* m_notebookName;
    QLineEdit* m_firstField = nullptr;
    QLineEdit* m_newPassword = nullptr;
    QLineEdit* m_confirmation = nullptr;
    QLabel* m_strength = nullptr;
    QCheckBox* m_weakConfirmation = nullptr;
    QLabel* m_passphrase = nullptr;
};
