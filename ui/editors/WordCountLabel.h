// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/platform/ClockTimer.h"

#include <QLabel>

class QTextEdit;

// The words and characters of the editor's text, or of its selection when
// there is one, kept up to date as it changes (for the status bar). Counting
// reads the whole text, so it waits for a pause in the typing: a keystroke
// never pays for it.
class WordCountLabel : public QLabel {
    Q_OBJECT

public:
    WordCountLabel(QTextEdit& editor, QWidget* parent);

    static QString CountText(const QString& text);
    // How long the text must stay unchanged before it is counted anew.
    static constexpr std::chrono::milliseconds kPause{300};

private:
    void Recount();

    QTextEdit& m_editor;
    ClockTimer m_pause;
};
