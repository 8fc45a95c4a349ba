// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

class QTextEdit;

// The words and characters of the editor's text, or of its selection when
// there is one, kept up to date as it changes (for the status bar).
class WordCountLabel : public QLabel {
    Q_OBJECT

public:
    WordCountLabel(QTextEdit& editor, QWidget* parent);

    static QString CountText(const QString& text);

private:
    void Recount();

    QTextEdit& m_editor;
};
