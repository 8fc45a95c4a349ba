#pragma once

#include "core/NOTEBOOK_CORE.h"

#include <QDialog>

class QLineEdit;
class QVBoxLayout;

// The common frame of the three password dialogs: caption "Password
// Protection", no close box, labelled masked fields in Arial 10.1 pt, an OK
// button that Enter presses and a Cancel button that Esc presses. Each dialog
// owns its own core object, on which its password checks run.
class PasswordDialogForm : public QDialog {
    Q_OBJECT

public:
    static const QString InvalidPasswordText;  // "Invalid Password."
    static const QString MismatchText;         // "These passwords don't match."

protected:
    PasswordDialogForm(const QString& objectName, QWidget* parent);

    // Adds a label and a masked edit box below the fields added before.
    QLineEdit* AddPasswordField(const QString& label, const QString& objectName);
    // Adds the OK and Cancel row and puts the focus into the first field.
    void AddButtons();
    // A password that cannot be used as typed (see PasswordRefusal) is named
    // in a message and the dialog stays open; true when one was.
    bool RefuseUnusable(const QStringList& passwords);

    NOTEBOOK_CORE m_core;

private:
    QFont FieldFont() const;

    QVBoxLayout* m_layout;
    QLineEdit* m_firstField = nullptr;
};
