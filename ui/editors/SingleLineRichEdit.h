// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextEdit>

// A rich-text editor that holds one line: no wrapping, no vertical scroll
// bar, a fixed height of one line, Enter and Return left to the window (they
// never insert a line break), and pasted line breaks turned into blanks.
class SingleLineRichEdit : public QTextEdit {
    Q_OBJECT

public:
    explicit SingleLineRichEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void FitHeightToFont();
};
