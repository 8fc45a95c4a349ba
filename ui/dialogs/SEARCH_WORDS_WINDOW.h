// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/SearchOptions.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;

// Asks for the word to search (dialog 144) and how to compare it: "Match
// case", "Match accents" (both ticked: the exact search) and "Regular
// expression", ticked as the preferences remember them. The outcome is
// m_searchWord: the word typed, or empty text when nothing was typed or the
// dialog was cancelled; and m_searchOptions, the boxes as they were at OK.
// An expression that cannot be used is said in the dialog, which stays open.
class SEARCH_WORDS_WINDOW : public QDialog {
    Q_OBJECT

public:
    explicit SEARCH_WORDS_WINDOW(QWidget* parent = nullptr);

    QString m_searchWord;
    SearchOptions m_searchOptions;

    void accept() override; // OK, Enter
    void reject() override; // Cancel, Esc

    // The boxes' state as the preferences remember it, and remembering it.
    static SearchOptions RememberedOptions();
    static void RememberOptions(const SearchOptions& options);

private:
    QCheckBox* AddOptionBox(const QString& text, const QString& objectName, bool checked);
    SearchOptions ChosenOptions() const;

    QLabel* m_label;
    QLineEdit* m_searchEdit;
    QCheckBox* m_matchCaseBox;
    QCheckBox* m_matchAccentsBox;
    QCheckBox* m_regexBox;
    QLabel* m_problemLabel;
};
