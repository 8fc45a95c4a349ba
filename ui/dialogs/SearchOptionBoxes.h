// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/SearchOptions.h"

#include <QWidget>

class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;

// The boxes "Match case", "Match accents" and "Regular expression" in a row,
// as the search and the replace dialogs show them, ticked as the preferences
// remember them (searched or replaced with).
class SearchOptionBoxes : public QWidget {
    Q_OBJECT

public:
    explicit SearchOptionBoxes(QWidget* parent);

    SearchOptions Chosen() const;

    // The boxes' state as the preferences remember it, and remembering it.
    static SearchOptions Remembered();
    static void Remember(const SearchOptions& options);

signals:
    void Toggled();

private:
    QCheckBox* AddBox(const QString& text, const QString& objectName, bool checked);

    QCheckBox* m_matchCase;
    QCheckBox* m_matchAccents;
    QCheckBox* m_regularExpression;
};

// The line, hidden until there is one, where a dialog says why its
// expression cannot be used.
QLabel* MakeProblemLabel(QWidget& dialog, const QString& objectName);

// The replace dialogs' "Find:" and "Replace with:" rows, their fields named for tests and screen readers.
void AddFindAndReplaceRows(QFormLayout& layout, QLineEdit& find, QLineEdit& replacement);
