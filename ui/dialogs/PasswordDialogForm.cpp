// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/PasswordDialogForm.h"

#include "core/PassphraseGenerator.h"
#include "core/PasswordRule.h"
#include "core/PasswordStrength.h"
#include "ui/platform/MessageBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Supplies the fields, buttons and checks that the password dialogs share. A derived constructor
// adds its fields, then the strength block if it wants one, then the buttons; each call appends to
// the same vertical layout, so the order of calls is the order on screen. While the user types,
// ShowStrength keeps the weak-password box up to date, and StrengthAccepted later reads its answer
// from that box.
QString PasswordDialogForm::InvalidPasswordText() { return tr("Invalid Password."); }

QString PasswordDialogForm::MismatchText() { return tr("These passwords don't match."); }

// CustomizeWindowHint drops the default window decorations, so only the title bar asked for here
// remains.
PasswordDialogForm::PasswordDialogForm(const QString& objectName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_layout(new QVBoxLayout(this)),
      m_notebookName(new QLabel(this))
{
    setObjectName(objectName);
    setWindowTitle(tr("Password Protection"));
    setMinimumWidth(460);
    m_notebookName->setObjectName(QStringLiteral("notebookName"));
    m_notebookName->setFont(FieldFont());
    // A file name that looks like markup is shown as it is.
    m_notebookName->setTextFormat(Qt::PlainText);
    m_layout->addWidget(m_notebookName);
}

// Several notebooks may ask in turn (open, merge, a kept version): each
// prompt says which one it is for.
void PasswordDialogForm::showEvent(QShowEvent* event)
{
    // Filled in on showing because the path is set only after construction. A path ending in
    // "diary.txt" gives "Notebook: diary.txt" with the full path as tool tip; an empty path hides
    // the label.
    const QFileInfo notebook(m_notebookPath);
    m_notebookName->setText(tr("Notebook: %1").arg(notebook.fileName()));
    m_notebookName->setToolTip(notebook.absoluteFilePath());
    m_notebookName->setAccessibleName(m_notebookName->text());
    m_notebookName->setVisible(!m_notebookPath.isEmpty());
    QDialog::showEvent(event);
}

QFont PasswordDialogForm::FieldFont() const
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10.1);
    return font;
}

// The field is a child of the dialog, so the returned pointer stays valid as long as the dialog
// and must not be deleted by the caller.
QLineEdit* PasswordDialogForm::AddPasswordField(const QString& label, const QString& objectName)
{
    auto* caption = new QLabel(label, this);
    auto* field = new QLineEdit(this);
    caption->setFont(FieldFont());
    caption->setBuddy(field);
    field->setFont(FieldFont());
    field->setObjectName(objectName);
    field->setAccessibleName(label);
    field->setEchoMode(QLineEdit::Password);
    m_layout->addWidget(caption);
    m_layout->addWidget(field);
    // Only the first call sets this; AddButtons gives that field the focus.
    if (!m_firstField)
        m_firstField = field;
    return field;
}

void PasswordDialogForm::AddButtons()
{
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("okButton"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    ok->setDefault(true);
    // accept is virtual, so OK runs the checks of the derived dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_layout->addSpacing(8);
    m_layout->addWidget(buttons);
    if (m_firstField)
        m_firstField->setFocus();
}

// Stops at the first refused password, so the user gets one message even if several are unusable.
bool PasswordDialogForm::RefuseUnusable(const QStringList& passwords)
{
    for (const QString& password : passwords) {
        const QString refusal = PasswordRefusal(password);
        if (!refusal.isEmpty()) {
            MessageBox::Tell(this, refusal);
            return true;
        }
    }
    return false;
}

// Creates the widgets that ShowStrength, FillWithPassphrase and StrengthAccepted use without a
// null check, so a dialog must call this before it relies on StrengthAccepted.
void PasswordDialogForm::AddStrengthEstimate(QLineEdit* newPassword, QLineEdit* confirmation)
{
    m_newPassword = newPassword;
    m_confirmation = confirmation;
    m_strength = new QLabel(this);
    m_strength->setObjectName(QStringLiteral("strengthLabel"));
    m_strength->setAccessibleName(tr("Password strength"));
    m_strength->setWordWrap(true);
    m_weakConfirmation = new QCheckBox(tr("Use this weak password anyway"), this);
    m_weakConfirmation->setObjectName(QStringLiteral("weakPasswordConfirmation"));
    m_weakConfirmation->setAccessibleName(m_weakConfirmation->text());
    auto* generate = new QPushButton(tr("Generate"), this);
    generate->setObjectName(QStringLiteral("generateButton"));
    generate->setAccessibleName(tr("Generate a passphrase"));
    // Buttons in a dialog are auto-default: with the focus on this one, Enter would generate a
    // passphrase instead of pressing OK.
    generate->setAutoDefault(false);
    m_passphrase = new QLabel(this);
    m_passphrase->setObjectName(QStringLiteral("generatedPassphrase"));
    m_passphrase->setAccessibleName(tr("Generated passphrase"));
    m_passphrase->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_passphrase->setWordWrap(true);

    auto* row = new QHBoxLayout;
    row->addWidget(m_strength, 1);
    row->addWidget(generate);
    m_layout->addLayout(row);
    m_layout->addWidget(m_weakConfirmation);
    m_layout->addWidget(m_passphrase);
    connect(newPassword, &QLineEdit::textChanged, this, &PasswordDialogForm::ShowStrength);
    connect(generate, &QPushButton::clicked, this, &PasswordDialogForm::FillWithPassphrase);
    // Sets the label and the box for the text already in the field, for which no textChanged
    // comes.
    ShowStrength(newPassword->text());
}

// Runs on each change of the new password. The last line of the passphrase label is compared with
// the password, so one edited character is enough to clear the label.
void PasswordDialogForm::ShowStrength(const QString& password)
{
    const PasswordStrength strength = PasswordStrength::Estimate(password);
    m_strength->setText(strength.Description());
    m_weakConfirmation->setVisible(strength.IsWeak());
    // A tick holds only for the password it was given for; any change asks for it again.
    m_weakConfirmation->setChecked(false);
    // The passphrase is shown only while it is the password in the fields.
    if (m_passphrase->text().section(QLatin1Char('\n'), -1) != password)
        m_passphrase->clear();
}

void PasswordDialogForm::FillWithPassphrase()
{
    const PassphraseGenerator generator = PassphraseGenerator::FromDefaultWordList();
    // Without a word list the fields keep what was typed.
    if (!generator.CanGenerate()) {
        MessageBox::Tell(this,
                         tr("No word list was found to make a passphrase from "
                            "(Debian package wamerican)."));
        return;
    }
    const QString passphrase = generator.Generate();
    // The passphrase must stay alone on the last line, in translations too: filling the field
    // below calls ShowStrength at once, which compares that line and would otherwise clear the
    // label.
    m_passphrase->setText(tr("Write this passphrase down now; it is not shown again:\n%1").arg(passphrase));
    m_newPassword->setText(passphrase);
    m_confirmation->setText(passphrase);
}

// The box is hidden exactly when the last estimate was not weak. isHidden reports what
// ShowStrength set, whereas isVisible would also be false while the dialog itself is not on
// screen.
bool PasswordDialogForm::StrengthAccepted()
{
    if (m_weakConfirmation->isHidden() || m_weakConfirmation->isChecked())
        return true;
    MessageBox::Tell(this,
                     tr("This password is weak. Tick \"Use this weak password anyway\" "
                        "to keep it, or choose a stronger one."));
    return false;
}
