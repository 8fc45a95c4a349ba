// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

// Asks for the word to search (dialog 144). The outcome is m_searchWord:
// the word typed, or empty text when nothing was typed or the dialog was
// cancelled.
class SEARCH_WORDS_WINDOW : public QDialog {
    Q_OBJECT

public:
    explicit SEARCH_WORDS_WINDOW(QWidget* parent = nullptr);

    QString m_searchWord;

    void accept() override; // OK, Enter
    void reject() override; // Cancel, Esc

private:
    QLabel* m_label;
    QLineEdit* m_searchEdit;
};
