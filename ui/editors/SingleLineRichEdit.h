// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextEdit>

class QLabel;

// A rich-text editor that holds one line: no wrapping, no vertical scroll
// bar, a fixed height of one line, Enter and Return left to the window (they
// never insert a line break), and pasted line breaks turned into blanks.
// An asterisk at its right end, beside the text, marks an article changed
// and not saved.
class SingleLineRichEdit : public QTextEdit {
    Q_OBJECT

public:
    explicit SingleLineRichEdit(QWidget* parent = nullptr);

    void ShowChangedMark(bool shown);
    bool ChangedMarkShown() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitHeightToFont();
    void PlaceChangedMark();

    QLabel* m_changedMark;
};
