// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

class QTextEdit;
class TextPattern;

// The green that marks the word of the last search, in a body and on the
// matching rows of the index.
inline const QColor kSearchMarkBackground{25, 255, 25};

// Marks every occurrence of the pattern in the body editor (TextPattern's
// rule; occurrences that follow each other without a gap are all marked;
// a forgiving search marks exactly the original characters it matched) in
// black on green, then gives the editor the focus with the caret at 0 and
// nothing selected. The marks are drawn over the text (the editor's extra
// selections), not written into it: they never mark the article changed and
// are never saved with it. An empty pattern removes them.
void HighlightSearchWord(QTextEdit& bodyEdit, const TextPattern& pattern);

// Selects the next search mark after the selection (step 1) or the one
// before it (step -1); false, selecting nothing, when there is none that way.
bool SelectSearchMark(QTextEdit& bodyEdit, int step);
