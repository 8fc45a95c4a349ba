// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QTextCursor;
class QTextEdit;
class TextPattern;

// Replacing in the body editor's document, paragraph by paragraph (a match
// never spans a paragraph or a table cell, and never swallows a picture).
// The replacement takes the character format of the match's first
// character, so bold, colour, links and the text around it keep theirs; its
// line ends become line breaks.

// Replace: when the selection is a match, replaces it; then selects the
// next match after the caret, round the end of the body. Whether a match was
// replaced, and whether one is selected now.
struct ReplaceStep {
    bool replaced = false;
    bool found = false;
};
ReplaceStep ReplaceAndFindNext(QTextEdit& editor, const TextPattern& pattern, const QString& replacement);

// Replace All: every match, as one step of the editor's undo; how many.
int ReplaceAllInEditor(QTextEdit& editor, const TextPattern& pattern, const QString& replacement);

// Puts `text` in the place of the characters from `begin` up to `end`, in
// the format of the first of them.
void ReplaceKeepingFormat(QTextCursor& cursor, int begin, int end, const QString& text);
