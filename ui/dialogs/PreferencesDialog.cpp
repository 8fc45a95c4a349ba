// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/PreferencesDialog.h"

#include "core/PreferenceList.h"
#include "ui/dialogs/OkCancelButtons.h"
#include "ui/platform/MessageBox.h"

#include <QCheckBox>
#include <QCoreApplication>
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
    // Clamped as a 64-bit value before the cast: 3000000000 becomes 2147483647, where a plain cast
    // would give -1294967296.
    return static_cast<int>(
        std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The table's labels are marked for translation where they are defined.
QString Label(const PreferenceDefinition& definition)
{
    // The context must be the one under which the labels were marked, or the lookup finds no
    // translation and returns the label unchanged.
    return QCoreApplication::translate("PreferenceList", definition.label);
}

} // namespace

// Makes one row for each definition in the list. MakeField also records each field in m_fields, so
// accept goes through them in the order shown.
PreferencesDialog::PreferencesDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PreferencesDialog"));
    setWindowTitle(tr("Preferences"));
    auto* form = new QFormLayout;
    for (const PreferenceDefinition* definition : PreferenceList::All()) {
        QWidget* field = MakeField(*definition);
        field->setObjectName(QString::fromLatin1(definition->key));
        field->setAccessibleName(Label(*definition));
        auto* label = new QLabel(Label(*definition), this);
        label->setBuddy(field);
        form->addRow(label, field);
    }
    if (PreferenceList::All().empty())
        form->addRow(new QLabel(tr("There is nothing to set yet."), this));

    QDialogButtonBox* buttons = MakeOkCancelButtons(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Makes the widget for the preference's kind, filled with its current value, and stores a function
// that reads the widget when accept asks. The definition is stored by address, so it must outlive
// the dialog; the widgets are the dialog's children and last as long as m_fields needs them.
QWidget* PreferencesDialog::MakeField(const PreferenceDefinition& definition)
{
    const QVariant current = Preferences::Value(definition);
    switch (definition.kind) {
    case PreferenceDefinition::Kind::Integer: {
        auto* box = new QSpinBox(this);
        // The range is set before the value because a new spin box stops at 99 and would cut a
        // larger value.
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
    // Leaves the switch for the line edit below.
    case PreferenceDefinition::Kind::Text: break;
    }
    auto* edit = new QLineEdit(current.toString(), this);
    m_fields.append({&definition, [edit] { return QVariant(edit->text().trimmed()); }});
    return edit;
}

// Works in two passes: every value is checked before the first is written, so a refused entry
// leaves all preferences as they were.
void PreferencesDialog::accept()
{
    for (const Field& field : m_fields) {
        // A definition without a refusal function accepts any value.
        const QString refusal = field.definition->refusal ? field.definition->refusal(field.value()) : QString();
        if (!refusal.isEmpty()) {
            MessageBox::Tell(this, tr("%1: %2").arg(Label(*field.definition), refusal));
            return;
        }
    }
    for (const Field& field : m_fields) {
        // The first failed write ends the loop with the dialog still open; the values before it
        // have already been set.
        if (!Preferences::Set(*field.definition, field.value())) {
            MessageBox::Tell(this, tr("The preferences could not be written to \"%1\".").arg(Preferences::FilePath()));
            return;
        }
    }
    QDialog::accept();
}
