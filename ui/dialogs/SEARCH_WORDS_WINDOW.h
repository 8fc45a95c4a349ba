// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/SearchOptions.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class SearchOptionBoxes;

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

private:
    QLabel* m_label;
    QLineEdit* m_searchEdit;
    SearchOptionBoxes* m_optionBoxes;
    QLabel* m_problemLabel;
};
