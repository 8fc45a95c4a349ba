// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QList>
#include <functional>

struct PreferenceDefinition;

// TOOLS > Preferences: one field per preference of the program, built from
// the preference list, so a new preference needs no change here. OK writes
// every field to the preferences file; Cancel writes nothing.
class PreferencesDialog : public QDialog {
    Q_OBJECT

public:
    explicit PreferencesDialog(QWidget* parent = nullptr);

    void accept() override;

private:
    struct Field {
        const PreferenceDefinition* definition;
        std::function<QVariant()> value;
    };
    QWidget* MakeField(const PreferenceDefinition& definition);

    QList<Field> m_fields;
};
