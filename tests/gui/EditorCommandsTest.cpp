// SPDX-License-Identifier: GPL-3.0-or-later
#include "TwoEditorsWindow.h"
#include "ui/editors/EditorCommands.h"

#include <QClipboard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// Checks which of the two editors the clipboard, undo and selection commands act on, and what they
// leave behind in text, selection and clipboard. A test sets plain text, moves the focus and the
// caret, calls a command, then reads the editor back. The focus decides the target: the title
// editor while it has the focus, otherwise the body editor. The clipboard belongs to the
// application and is shared by the tests, so a test that expects it unchanged first puts a known
// text there.
class EditorCommandsTest : public ::testing::Test {
protected:
    TwoEditorsWindow w;
    // Must stay declared after `w`: members are built in the order of declaration, and this one is
    // built from the editors that `w` holds.
    EditorCommands commands{*w.titleEdit, *w.bodyEdit};

    // Places the anchor at `from` and the caret at `to`. With equal positions nothing is selected
    // and only the caret moves, which is how the line tests use it.
    void Select(QTextEdit* editor, int from, int to)
    {
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
    }
};

TEST_F(EditorCommandsTest, TargetIsTheTitleOnlyWhileItHasTheFocus)
{
    struct Case {
        const char* focus;
        QWidget* focused;
        QTextEdit* expected;
    };
    // The index list stands for a widget that is neither editor, and the body is expected as
    // target then.
    const Case cases[] = {
        {"title", w.titleEdit, w.titleEdit}, {"body", w.bodyEdit, w.bodyEdit}, {"index", w.indexList, w.bodyEdit}};
    for (const Case& c : cases) {
        w.Focus(c.focused);
        EXPECT_EQ(&commands.TargetEditor(), c.expected) << "focus in " << c.focus;
    }
    w.titleEdit->clearFocus();
    w.bodyEdit->clearFocus();
    w.indexList->clearFocus();
    EXPECT_EQ(&commands.TargetEditor(), w.bodyEdit) << "focus nowhere";
}

TEST_F(EditorCommandsTest, CommandsActOnTheTargetEditorOnly)
{
    w.titleEdit->setPlainText("Title");
    w.bodyEdit->setPlainText("Body text");
    // With the focus in the index list, the commands below must fall back to the body and leave
    // the title alone.
    w.Focus(w.indexList);

    commands.SelectAll();
    EXPECT_EQ(w.bodyEdit->textCursor().selectedText(), "Body text");
    EXPECT_FALSE(w.titleEdit->textCursor().hasSelection());

    commands.Cut();
    EXPECT_EQ(w.bodyEdit->toPlainText(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "Body text");
    EXPECT_EQ(w.titleEdit->toPlainText(), "Title");

    // setPlainText clears the undo history, so the cut is the one step there is to undo.
    commands.Undo();
    EXPECT_EQ(w.bodyEdit->toPlainText(), "Body text");
    commands.Redo();
    EXPECT_EQ(w.bodyEdit->toPlainText(), "");

    w.Focus(w.titleEdit);
    // The caret is still at the start after setPlainText; without this move the paste would come
    // before "Title" instead of after it.
    w.titleEdit->moveCursor(QTextCursor::End);
    commands.Paste();
    EXPECT_EQ(w.titleEdit->toPlainText(), "TitleBody text");
    EXPECT_EQ(w.bodyEdit->toPlainText(), "");
}

TEST_F(EditorCommandsTest, DeleteRemovesTheSelectionWithoutCopyingIt)
{
    QApplication::clipboard()->setText("kept");
    w.bodyEdit->setPlainText("one two three");
    w.Focus(w.bodyEdit);
    // Positions 3 to 7 cover " two" with its leading space, so "one three" is left with a single
    // space.
    Select(w.bodyEdit, 3, 7);

    commands.Delete();

    EXPECT_EQ(w.bodyEdit->toPlainText(), "one three");
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
}

TEST_F(EditorCommandsTest, CopySelectionPutsItOnTheClipboard)
{
    w.bodyEdit->setPlainText("one two three");
    w.Focus(w.bodyEdit);
    Select(w.bodyEdit, 4, 7);
    commands.Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "two");
    EXPECT_EQ(w.bodyEdit->toPlainText(), "one two three");
}

TEST_F(EditorCommandsTest, CopyAllCopiesEverythingAndLeavesTheCaretAtTheStart)
{
    w.bodyEdit->setPlainText("first line\nsecond line");
    w.Focus(w.bodyEdit);
    // Starts the caret away from 0, so that the final position shows that the command moved it.
    w.bodyEdit->moveCursor(QTextCursor::End);

    commands.CopyAll();

    EXPECT_EQ(QApplication::clipboard()->text(), "first line\nsecond line");
    EXPECT_FALSE(w.bodyEdit->textCursor().hasSelection());
    EXPECT_EQ(w.bodyEdit->textCursor().position(), 0);
}

TEST_F(EditorCommandsTest, CopyAllOfAnEmptyEditorLeavesTheClipboardAlone)
{
    QApplication::clipboard()->setText("earlier");
    // The title editor was never filled, so there is nothing to copy and "earlier" has to survive.
    w.Focus(w.titleEdit);

    commands.CopyAll();

    EXPECT_EQ(QApplication::clipboard()->text(), "earlier");
    EXPECT_EQ(w.titleEdit->textCursor().position(), 0);
}

TEST_F(EditorCommandsTest, SelectOneLineInTheTitleSelectsTheWholeTitle)
{
    w.titleEdit->setPlainText("A title of several words");
    w.Focus(w.titleEdit);
    Select(w.titleEdit, 5, 5);

    commands.SelectOneLine();

    EXPECT_EQ(w.titleEdit->textCursor().selectedText(), "A title of several words");
}

TEST_F(EditorCommandsTest, SelectOneLineInTheBodySelectsTheCaretsParagraphWithoutItsEnd)
{
    w.bodyEdit->setPlainText("first\nsecond line\nthird");
    w.Focus(w.bodyEdit);
    // "first" and its paragraph end take positions 0 to 5, so "second line" begins at 6 and, being
    // 11 characters long, ends at 17. The paragraph end itself stays outside the selection.
    Select(w.bodyEdit, 9, 9); // inside "second line"

    commands.SelectOneLine();

    const QTextCursor selection = w.bodyEdit->textCursor();
    EXPECT_EQ(selection.selectedText(), "second line");
    EXPECT_EQ(selection.selectionStart(), 6);
    EXPECT_EQ(selection.selectionEnd(), 17);
}

TEST_F(EditorCommandsTest, SelectOneLineInTheBodyFollowsTheWrappedLineOnScreen)
{
    // A fixed width of 12 columns makes one paragraph wrap into several screen lines whatever the
    // size of the window.
    w.bodyEdit->setLineWrapMode(QTextEdit::FixedColumnWidth);
    w.bodyEdit->setLineWrapColumnOrWidth(12);
    w.bodyEdit->setPlainText("alpha beta gamma delta epsilon zeta");
    w.Focus(w.bodyEdit);
    QApplication::processEvents();
    const QTextLayout* layout = w.bodyEdit->document()->firstBlock().layout();
    // With more than two lines, the second has neighbours on both sides, so a selection that runs
    // too far either way would be noticed.
    ASSERT_GT(layout->lineCount(), 2);
    const QTextLine second = layout->lineAt(1);
    // One character into the line, so that the command has to go back to the line's start by
    // itself.
    Select(w.bodyEdit, second.textStart() + 1, second.textStart() + 1);

    commands.SelectOneLine();

    const QTextCursor selection = w.bodyEdit->textCursor();
    EXPECT_EQ(selection.selectionStart(), second.textStart());
    EXPECT_EQ(selection.selectionEnd(), second.textStart() + second.textLength());
    EXPECT_LT(selection.selectedText().size(), 36);
}

TEST_F(EditorCommandsTest, SelectOneLineOnAnEmptyLastParagraphSelectsNothing)
{
    // The trailing newline opens an empty second paragraph, whose only caret position is 5, after
    // the four letters and the paragraph end.
    w.bodyEdit->setPlainText("text\n");
    w.Focus(w.bodyEdit);
    w.bodyEdit->moveCursor(QTextCursor::End);

    commands.SelectOneLine();

    EXPECT_FALSE(w.bodyEdit->textCursor().hasSelection());
    EXPECT_EQ(w.bodyEdit->textCursor().position(), 5);
}

} // namespace
