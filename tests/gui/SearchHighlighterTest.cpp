#include "TwoEditorsWindow.h"
#include "ui/main_window/SearchHighlighter.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// The positions whose character carries the search mark's background.
QList<int> MarkedPositions(QTextDocument& document)
{
    QList<int> marked;
    QTextCursor cursor(&document);
    const int length = document.characterCount() - 1;
    for (int position = 0; position < length; ++position) {
        if (document.characterAt(position) == QChar::ParagraphSeparator)
            continue;
        cursor.setPosition(position + 1); // the format of the character before the cursor
        if (cursor.charFormat().background().color() == kSearchMarkBackground)
            marked << position;
    }
    return marked;
}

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
    const Case cases[] = {
        {"cat Cat cat", "cat", Range(0, 3) + Range(8, 3)},
        {"catcat", "cat", Range(0, 6)},           // without a gap
        {"aaaa", "aa", Range(0, 4)},               // one after the other, not overlapping
        {"concatenate", "cat", Range(3, 3)},       // no word boundaries
        {"no match here", "dog", {}},
        {"first line\nline two", "line", Range(6, 4) + Range(11, 4)},
        {"two  blanks", " ", Range(3, 2)},
    };
    for (const Case& c : cases) {
        QTextEdit body;
        body.setPlainText(c.text);
        HighlightSearchWord(body, c.word);
        EXPECT_EQ(MarkedPositions(*body.document()), c.marked) << c.text << " / " << c.word;
    }
}

TEST_F(SearchHighlighterTest, MarkIsBlackOnGreenAndKeepsTheFace)
{
    w.bodyEdit->setHtml("<span style=\"font-family:'Courier New'; color:#0000ff\">find me</span>");
    HighlightSearchWord(*w.bodyEdit, "find");

    QTextCursor cursor(w.bodyEdit->document());
    cursor.setPosition(1);
    const QTextCharFormat marked = cursor.charFormat();
    EXPECT_EQ(marked.background().color(), QColor(25, 255, 25));
    EXPECT_EQ(marked.foreground().color(), QColor(Qt::black));
    EXPECT_EQ(marked.fontFamilies().toStringList(), QStringList{"Courier New"});
    cursor.setPosition(6);
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(Qt::blue)) << "text after the word untouched";
}

TEST_F(SearchHighlighterTest, LeavesTheCaretAtTheStartWithTheFocusInTheBody)
{
    w.bodyEdit->setPlainText("some words and more words");
    w.Focus(w.titleEdit);
    w.bodyEdit->moveCursor(QTextCursor::End);

    HighlightSearchWord(*w.bodyEdit, "words");

    EXPECT_EQ(w.bodyEdit->textCursor().position(), 0);
    EXPECT_FALSE(w.bodyEdit->textCursor().hasSelection());
    EXPECT_TRUE(w.bodyEdit->hasFocus());
    EXPECT_TRUE(MarkedPositions(*w.titleEdit->document()).isEmpty());
}

} // namespace
