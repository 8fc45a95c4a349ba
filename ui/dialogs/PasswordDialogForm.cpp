#include "ui/dialogs/PasswordDialogForm.h"

#include "core/PasswordRule.h"
#include "ui/platform/MessageBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString PasswordDialogForm::InvalidPasswordText = QStringLiteral("Invalid Password.");
const QString PasswordDialogForm::MismatchText = QStringLiteral("These passwords don't match.");

PasswordDialogForm::PasswordDialogForm(const QString& objectName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_layout(new QVBoxLayout(this))
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Password Protection"));
    setMinimumWidth(460);
}

QFont PasswordDialogForm::FieldFont() const
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10.1);
    return font;
}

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
    if (!m_firstField)
        m_firstField = field;
    return field;
}

void PasswordDialogForm::AddButtons()
{
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("okButton"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_layout->addSpacing(8);
    m_layout->addWidget(buttons);
    if (m_firstField)
        m_firstField->setFocus();
}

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
