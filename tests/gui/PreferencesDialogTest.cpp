// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "core/PreferenceList.h"
#include "ui/dialogs/PreferencesDialog.h"
#include "ui/platform/ModalDialog.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

using PreferencesDialogTest = MainWindowTest;

// Gives every field of the dialog a value other than its default and
// returns what each preference should then read.
QList<std::pair<const PreferenceDefinition*, QVariant>> ChangeEveryField(QDialog& dialog)
{
    // Fields are found by object name, which must equal the preference's key. A missing or
    // unhandled field adds nothing to the list, so the caller's size check is what exposes it.
    QList<std::pair<const PreferenceDefinition*, QVariant>> expected;
    for (const PreferenceDefinition* definition : PreferenceList::All()) {
        QWidget* field = dialog.findChild<QWidget*>(definition->key);
        EXPECT_NE(field, nullptr) << definition->key;
        // EXPECT_NE records the failure but lets the loop run on, so the null has to be skipped
        // before it is dereferenced.
        if (!field)
            continue;
        EXPECT_EQ(field->accessibleName(), QString::fromUtf8(definition->label));
        if (auto* box = qobject_cast<QSpinBox*>(field)) {
            // A box at its minimum goes to its maximum, any other goes to its minimum: in a range
            // of 1 to 10, 1 becomes 10 and 5 becomes 1.
            const int other = box->value() == box->minimum() ? box->maximum() : box->minimum();
            box->setValue(other);
            expected.append({definition, QVariant(qint64(other))});
        } else if (auto* check = qobject_cast<QCheckBox*>(field)) {
            QTest::mouseClick(check, Qt::LeftButton);
            expected.append({definition, QVariant(check->isChecked())});
        } else if (auto* edit = qobject_cast<QLineEdit*>(field)) {
            // Selecting the old text first makes the typed keys replace it instead of adding to
            // it.
            edit->selectAll();
            QTest::keyClicks(edit, "UTF-8");
            expected.append({definition, QVariant(QStringLiteral("UTF-8"))});
        }
    }
    return expected;
}

TEST_F(PreferencesDialogTest, ToolsMenuOpensItAndOkWritesEveryField)
{
    QList<std::pair<const PreferenceDefinition*, QVariant>> expected;
    // The filler has to be set before Trigger, because it answers the dialog while the command
    // runs; the values it collects are compared afterwards.
    ModalDialog::setNextFiller([&](QDialog& dialog) {
        expected = ChangeEveryField(dialog);
        QTest::mouseClick(dialog.findChild<QPushButton*>("okButton"), Qt::LeftButton);
    });
    Trigger(CommandId::Preferences);
    for (const auto& [definition, value] : expected)
        EXPECT_EQ(Preferences::Value(*definition), value) << definition->key;
    // Without this the loop above would pass on an empty or short list.
    EXPECT_EQ(expected.size(), PreferenceList::All().size());
}

TEST_F(PreferencesDialogTest, CancelWritesNothing)
{
    ModalDialog::setNextFiller([](QDialog& dialog) {
        ChangeEveryField(dialog);
        QTest::mouseClick(dialog.findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
    });
    Trigger(CommandId::Preferences);
    EXPECT_FALSE(QFile::exists(Preferences::FilePath()));
}

} // namespace
