// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

// TOOLS > Rename Article… and F2: asks for a new title, starting from the
// present one, all of it selected. OK stays off while the field is empty.
class RenameArticleDialog : public QDialog {
    Q_OBJECT

public:
    RenameArticleDialog(const QString& title, QWidget* parent);

    // The new title typed, or empty text when the dialog was cancelled.
    static QString Ask(const QString& title, QWidget* parent);

private:
    QLineEdit* m_titleEdit;
};
