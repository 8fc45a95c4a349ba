// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/PreferencesDialog.h"

#include "core/PreferenceList.h"
#include "ui/dialogs/OkCancelButtons.h"
#include "ui/platform/MessageBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace {

// The preferences' integer bounds fit a spin box's int for every value we
// ship; the rare larger bound is cut to what the box can show.
int ToSpinBound(qint64 value)
{
    return static_cast<int>(
        std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

PreferencesDialog::PreferencesDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PreferencesDialog"));
    setWindowTitle(QStringLiteral("Preferences"));
    auto* form = new QFormLayout;
    for (const PreferenceDefinition* definition : PreferenceList::All()) {
        QWidget* field = MakeField(*definition);
        field->setObjectName(QString::fromLatin1(definition->key));
        field->setAccessibleName(QString::fromUtf8(definition->label));
        auto* label = new QLabel(QString::fromUtf8(definition->label), this);
        label->setBuddy(field);
        form->addRow(label, field);
    }
    if (PreferenceList::All().empty())
        form->addRow(new QLabel(QStringLiteral("There is nothing to set yet."), this));

    QDialogButtonBox* buttons = MakeOkCancelButtons(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QWidget* PreferencesDialog::MakeField(const PreferenceDefinition& definition)
{
    const QVariant current = Preferences::Value(definition);
    switch (definition.kind) {
    case PreferenceDefinition::Kind::Integer: {
        auto* box = new QSpinBox(this);
        box->setRange(ToSpinBound(definition.minimum), ToSpinBound(definition.maximum));
        box->setValue(ToSpinBound(current.toLongLong()));
        m_fields.append({&definition, [box] { return QVariant(box->value()); }});
        return box;
    }
    case PreferenceDefinition::Kind::Flag: {
        auto* box = new QCheckBox(this);
        box->setChecked(current.toBool());
        m_fields.append({&definition, [box] { return QVariant(box->isChecked()); }});
        return box;
    }
    case PreferenceDefinition::Kind::Text: break;
    }
    auto* edit = new QLineEdit(current.toString(), this);
    m_fields.append({&definition, [edit] { return QVariant(edit->text().trimmed()); }});
    return edit;
}

void PreferencesDialog::accept()
{
    for (const Field& field : m_fields) {
        const QString refusal = field.definition->refusal ? field.definition->refusal(field.value()) : QString();
        if (!refusal.isEmpty()) {
            MessageBox::Tell(this, QString::fromUtf8(field.definition->label) + ": " + refusal);
            return;
        }
    }
    for (const Field& field : m_fields) {
        if (!Preferences::Set(*field.definition, field.value())) {
            MessageBox::Tell(this,
                             QStringLiteral("The preferences could not be written to \"") + Preferences::FilePath()
                                 + QStringLiteral("\"."));
            return;
        }
    }
    QDialog::accept();
}
