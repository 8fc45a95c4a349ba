// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editors/SearchHighlighter.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

QTextCharFormat SearchMarkFormat()
{
    QTextCharFormat mark;
    mark.setForeground(QColor(Qt::black));
    mark.setBackground(kSearchMarkBackground);
    return mark;
}

} // namespace

void HighlightSearchWord(QTextEdit& bodyEdit, const QString& word)
{
    bodyEdit.setFocus();
    QList<QTextEdit::ExtraSelection> marks;
    if (!word.isEmpty()) {
        const QTextDocument& document = *bodyEdit.document();
        QTextCursor found = document.find(word, 0, QTextDocument::FindCaseSensitively);
        while (!found.isNull()) {
            marks.append({found, SearchMarkFormat()});
            found = document.find(word, found, QTextDocument::FindCaseSensitively);
        }
    }
    bodyEdit.setExtraSelections(marks);
    QTextCursor caret(bodyEdit.document());
    bodyEdit.setTextCursor(caret);
}
