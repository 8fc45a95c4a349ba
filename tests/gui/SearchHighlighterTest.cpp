// SPDX-License-Identifier: GPL-3.0-or-later
#include "TwoEditorsWindow.h"
#include "text/TextPattern.h"
#include "ui/editors/SearchHighlighter.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// The positions of the characters drawn with the search mark's background.
QList<int> MarkedPositions(const QTextEdit& editor)
{
    QList<int> marked;
    for (const QTextEdit::ExtraSelection& mark : editor.extraSelections()) {
        // An editor can carry extra selections of other kinds; only those in the search mark's
        // background are counted.
        if (mark.format.background().color() != kSearchMarkBackground)
            continue;
        // The end is exclusive. Positions are not merged, so overlapping marks would list a
        // character twice and fail the comparison.
        for (int position = mark.cursor.selectionStart(); position < mark.cursor.selectionEnd(); ++position)
            marked << position;
    }
    return marked;
}

// Counts up from `from`: Range(8, 3) gives 8, 9 and 10.
QList<int> Range(int from, int count)
{
    QList<int> positions;
    for (int i = 0; i < count; ++i)
        positions << from + i;
    return positions;
}

class SearchHighlighterTest : public ::testing::Test {
protected:
    TwoEditorsWindow w;
};

TEST_F(SearchHighlighterTest, MarksEveryOccurrenceCaseSensitively)
{
    struct Case {
        const char* text;
        const char* word;
        QList<int> marked;
    };
    // Positions count from 0 over the whole text. In "cat Cat cat" the capital at 4 is passed
    // over, leaving 0 to 2 and 8 to 10. A line break takes one position, so after "first line"
    // with its break at 10 the second "line" starts at 11.
    const Case cases[] = {
        {"cat Cat cat", "cat", Range(0, 3) + Range(8, 3)},
        {"catcat", "cat", Range(0, 6)},      // without a gap
        {"aaaa", "aa", Range(0, 4)},         // one after the other, not overlapping
        {"concatenate", "cat", Range(3, 3)}, // no word boundaries
        {"no match here", "dog", {}},
        {"first line\nline two", "line", Range(6, 4) + Range(11, 4)},
        {"two  blanks", " ", Range(3, 2)},
    };
    for (const Case& c : cases) {
        QTextEdit body;
        body.setPlainText(c.text);
        HighlightSearchWord(body, TextPattern(c.word));
        EXPECT_EQ(MarkedPositions(body), c.marked) << c.text << " / " << c.word;
    }
}

TEST_F(SearchHighlighterTest, MarkIsBlackOnGreenDrawnOverTheTextNotWrittenIntoIt)
{
    w.bodyEdit->setHtml("<span style=\"font-family:'Courier New'; color:#0000ff\">find me</span>");
    // Clears the flag after the set-up, so a modified document below could only come from the
    // marking.
    w.bodyEdit->document()->setModified(false);
    const QString before = w.bodyEdit->toHtml();
    HighlightSearchWord(*w.bodyEdit, TextPattern("find"));

    ASSERT_EQ(w.bodyEdit->extraSelections().size(), 1);
    const QTextCharFormat mark = w.bodyEdit->extraSelections().first().format;
    EXPECT_EQ(mark.background().color(), QColor(25, 255, 25));
    EXPECT_EQ(mark.foreground().color(), QColor(Qt::black));
    EXPECT_EQ(w.bodyEdit->toHtml(), before) << "the body's own formatting is untouched";
    EXPECT_FALSE(w.bodyEdit->document()->isModified());
    EXPECT_FALSE(w.bodyEdit->document()->isUndoAvailable());

    // An empty word removes the marks of the search before it.
    HighlightSearchWord(*w.bodyEdit, TextPattern(""));
    EXPECT_TRUE(w.bodyEdit->extraSelections().isEmpty());
}

TEST_F(SearchHighlighterTest, LeavesTheCaretAtTheStartWithTheFocusInTheBody)
{
    w.bodyEdit->setPlainText("some words and more words");
    // Starts from the opposite state, focus in the title and caret at the end, so that both
    // changes checked below are the marking's doing.
    w.Focus(w.titleEdit);
    w.bodyEdit->moveCursor(QTextCursor::End);

    HighlightSearchWord(*w.bodyEdit, TextPattern("words"));

    EXPECT_EQ(w.bodyEdit->textCursor().position(), 0);
    EXPECT_FALSE(w.bodyEdit->textCursor().hasSelection());
    EXPECT_TRUE(w.bodyEdit->hasFocus());
    EXPECT_TRUE(MarkedPositions(*w.titleEdit).isEmpty());
}

} // namespace
