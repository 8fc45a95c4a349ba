// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/RenameArticleDialog.h"

#include "ui/dialogs/OkCancelButtons.h"
#include "ui/platform/ModalDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

// Edits an article's title in a one-field modal form and hands the text back. Ask builds the
// dialog on the stack, runs it and reads the field while the dialog still exists, so callers get a
// plain string and no dialog to own.
RenameArticleDialog::RenameArticleDialog(const QString& title, QWidget* parent)
    : QDialog(parent), m_titleEdit(new QLineEdit(title, this))
{
    setObjectName(QStringLiteral("RenameArticleDialog"));
    setWindowTitle(tr("Rename Article"));
    m_titleEdit->setObjectName(QStringLiteral("renameTitleEdit"));
    m_titleEdit->setAccessibleName(tr("New title"));
    m_titleEdit->selectAll();

    QDialogButtonBox* buttons = MakeOkCancelButtons(*this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // Fires at each change of the text, typed or set by code. The button is also the connection's
    // context object, so the lambda cannot run after the button is gone.
    connect(m_titleEdit, &QLineEdit::textChanged, ok, [ok](const QString& typed) { ok->setEnabled(!typed.isEmpty()); });

    auto* layout = new QFormLayout(this);
    layout->addRow(tr("&New title:"), m_titleEdit);
    layout->addRow(buttons);
    setMinimumWidth(420);
    m_titleEdit->setFocus();
}

QString RenameArticleDialog::Ask(const QString& title, QWidget* parent)
{
    RenameArticleDialog dialog(title, parent);
    return ModalDialog::Run(dialog) == QDialog::Accepted ? dialog.m_titleEdit->text() : QString();
}
