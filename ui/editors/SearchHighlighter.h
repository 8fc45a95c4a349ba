// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

class QString;
class QTextEdit;

// The green that marks the word of the last search, in a body and on the
// matching rows of the index.
inline const QColor kSearchMarkBackground{25, 255, 25};

// Marks every occurrence of the word in the body editor (exact,
// case-sensitive; occurrences that follow each other without a gap are all
// marked) in black on green, then gives the editor the focus with the caret
// at 0 and nothing selected. The marks are drawn over the text (the editor's
// extra selections), not written into it: they never mark the article
// changed and are never saved with it. An empty word removes them.
void HighlightSearchWord(QTextEdit& bodyEdit, const QString& word);
