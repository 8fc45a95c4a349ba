/*
 * Marks the case-sensitive matches of a word in the editor's document, then puts the caret at the
 * start, which also happens for an empty word.
 */
#include "ui/main_window/SearchHighlighter.h"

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
    if (!word.isEmpty()) {
        QTextDocument& document = *bodyEdit.document();
        const QTextCharFormat mark = SearchMarkFormat();
        QTextCursor found = document.find(word, 0, QTextDocument::FindCaseSensitively);
        while (!found.isNull()) {
            // Merging sets only the two colours; bold, size and the like stay.
            found.mergeCharFormat(mark);
            // The search resumes at the end of the last match, so matches never overlap: "aa" in
            // "aaa" is marked once.
            found = document.find(word, found, QTextDocument::FindCaseSensitively);
        }
    }
    QTextCursor caret(bodyEdit.document());
    bodyEdit.setTextCursor(caret);
}
