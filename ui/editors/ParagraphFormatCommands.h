// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextListFormat>
#include <Qt>

class QTextCursor;
class QTextEdit;

// The paragraph commands of FORMAT. Each acts on the paragraphs that the
// editor's selection touches (the caret's paragraph without one) and is one
// undo step.

// Bulleted list (ListDisc) or numbered list (ListDecimal): the paragraphs
// become items of a new list; paragraphs that already are items of such a
// list stop being items; items of another kind of list change kind.
void ToggleList(QTextEdit& editor, QTextListFormat::Style style);

// Moves list items one level in (step 1) or out (step -1), joining the items
// of that level just before them; an item moved out of the first level stops
// being an item. False, and nothing changed, when the caret is in no list.
bool ChangeListLevel(QTextEdit& editor, int step);
// The same on a cursor, inside the caller's undo step.
bool ChangeListLevel(QTextCursor& cursor, int step);

void AlignParagraphs(QTextEdit& editor, Qt::Alignment alignment);
