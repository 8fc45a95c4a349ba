// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/LinkDialog.h"

#include "ui/dialogs/OkCancelButtons.h"
#include "ui/platform/ModalDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

// Turns two typed fields into a LinkChoice. Ask builds the dialog on the stack, runs it modally
// and reads the fields only after acceptance, while the constructor ties the OK button to the
// address field. The focus starts where typing is needed first: in the text field when nothing was
// selected, else in the address field.
LinkDialog::LinkDialog(const QString& selectedText, QWidget* parent)
    : QDialog(parent), m_textEdit(new QLineEdit(selectedText, this)), m_addressEdit(new QLineEdit(this))
{
    setObjectName(QStringLiteral("LinkDialog"));
    setWindowTitle(tr("Insert Link"));
    m_textEdit->setObjectName(QStringLiteral("linkTextEdit"));
    m_textEdit->setAccessibleName(tr("Text"));
    m_addressEdit->setObjectName(QStringLiteral("linkAddressEdit"));
    m_addressEdit->setAccessibleName(tr("Address"));
    m_addressEdit->setPlaceholderText(QStringLiteral("https://"));

    QDialogButtonBox* buttons = MakeOkCancelButtons(*this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // textChanged fires only on a change, so the empty field the dialog opens with needs this line
    // of its own.
    ok->setEnabled(false);
    connect(m_addressEdit, &QLineEdit::textChanged, ok,
            [ok](const QString& address) { ok->setEnabled(!address.trimmed().isEmpty()); });

    auto* layout = new QFormLayout(this);
    layout->addRow(tr("&Text:"), m_textEdit);
    layout->addRow(tr("&Address:"), m_addressEdit);
    layout->addRow(buttons);
    setMinimumWidth(420);
    (selectedText.isEmpty() ? m_textEdit : m_addressEdit)->setFocus();
}

std::optional<LinkChoice> LinkDialog::Ask(const QString& selectedText, QWidget* parent)
{
    LinkDialog dialog(selectedText, parent);
    if (ModalDialog::Run(dialog) != QDialog::Accepted)
        return std::nullopt;
    // Trimmed like the test that enables OK. The text is taken untrimmed, so only a truly empty
    // one falls back to the address.
    const QString address = dialog.m_addressEdit->text().trimmed();
    const QString text = dialog.m_textEdit->text();
    return LinkChoice{text.isEmpty() ? address : text, address};
}
