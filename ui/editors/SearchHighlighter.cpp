// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editors/SearchHighlighter.h"

#include "text/TextPattern.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Tells the search's marks from other extra selections of the editor.
constexpr int kSearchMarkProperty = QTextFormat::UserProperty + 1;

// The text colour is set together with the background, so the contrast does not depend on the
// palette. Readers test only whether the property is there, not its value.
QTextCharFormat SearchMarkFormat()
{
    QTextCharFormat mark;
    mark.setForeground(QColor(Qt::black));
    mark.setBackground(kSearchMarkBackground);
    mark.setProperty(kSearchMarkProperty, true);
    return mark;
}

// The marks keep the order in which HighlightSearchWord added them, and SelectSearchMark counts on
// that being the order of the text.
QList<QTextCursor> SearchMarks(const QTextEdit& bodyEdit)
{
    QList<QTextCursor> marks;
    for (const QTextEdit::ExtraSelection& selection : bodyEdit.extraSelections())
        if (selection.format.hasProperty(kSearchMarkProperty))
            marks.append(selection.cursor);
    return marks;
}

} // namespace

// The editor's positions are the offsets of its plain text (a paragraph
// break, a table's frame and a picture are one character each in both).
void HighlightSearchWord(QTextEdit& bodyEdit, const TextPattern& pattern)
{
    bodyEdit.setFocus();
    QList<QTextEdit::ExtraSelection> marks;
    // setExtraSelections replaces the whole list, so selections that are not search marks are
    // carried over here; leaving them out would erase them.
    for (const QTextEdit::ExtraSelection& selection : bodyEdit.extraSelections())
        if (!selection.format.hasProperty(kSearchMarkProperty))
            marks.append(selection); // the spelling's
    if (!pattern.IsEmpty()) {
        QTextDocument& document = *bodyEdit.document();
        for (const TextMatch& match : pattern.FindAll(document.toPlainText())) {
            QTextCursor found(&document);
            found.setPosition(int(match.span.begin));
            // The end is exclusive: a span from 4 to 7 selects three characters.
            found.setPosition(int(match.span.end), QTextCursor::KeepAnchor);
            marks.append({found, SearchMarkFormat()});
        }
    }
    // This runs for an empty pattern too: the list then holds only the carried-over selections,
    // which is how old marks disappear.
    bodyEdit.setExtraSelections(marks);
    QTextCursor caret(bodyEdit.document());
    bodyEdit.setTextCursor(caret);
}

bool SelectSearchMark(QTextEdit& bodyEdit, int step)
{
    const QTextCursor selection = bodyEdit.textCursor();
    const QList<QTextCursor> marks = SearchMarks(bodyEdit);
    const QTextCursor* chosen = nullptr;
    for (const QTextCursor& mark : marks) {
        // A mark that touches the selection counts as the next one: from a selection of 4 to 7, a
        // mark at 7 is taken, while the one at 4 is not chosen again. With the caret at 0, a mark
        // at 0 is found first.
        if (step > 0 && mark.selectionStart() >= selection.selectionEnd()) {
            chosen = &mark;
            break;
        }
        // There is no break here: each later mark that still ends before the selection replaces
        // the earlier one, so the nearest remains.
        if (step < 0 && mark.selectionEnd() <= selection.selectionStart())
            chosen = &mark;
    }
    if (!chosen)
        return false;
    bodyEdit.setTextCursor(*chosen);
    bodyEdit.ensureCursorVisible();
    return true;
}
