// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "history/GenerationKeeping.h"
#include "ui/dialogs/BodyReplaceDialog.h"
#include "ui/lock/WindowLock.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>
#include <QTreeWidget>
#include <functional>

namespace {

// Checks replacing text in the open article and across a whole notebook by working the dialogs'
// own fields and buttons. The article dialog stays open beside the window, so the tests press its
// buttons directly and look at the document in between. The notebook dialog is answered by a
// filler that must be queued before the command is triggered. Results are read from the editor,
// from the stored articles and, for undo, from the raw file bytes; a file that can't be opened
// reads as empty.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A missing button fails the test but ends only this helper, so the caller carries on with its
// next step.
void Click(QWidget& parent, const QString& button)
{
    auto* found = parent.findChild<QPushButton*>(button);
    ASSERT_NE(found, nullptr) << button.toStdString();
    QTest::mouseClick(found, Qt::LeftButton);
}

// Selecting the old text first makes the typing replace it, which lets a test fill the same field
// twice in one open dialog.
void Type(QWidget& parent, const QString& field, const QString& text)
{
    auto* edit = parent.findChild<QLineEdit*>(field);
    ASSERT_NE(edit, nullptr) << field.toStdString();
    edit->selectAll();
    TypeText(edit, text);
}

class ReplaceWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // Installed before the base set-up creates the window, so it is already in place when the
        // notebook is first written.
        GenerationKeeping::Install();
        MainWindowTest::SetUp();
        m_path = CreateNotebook("replace", "pw");
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the window goes first, and generation keeping is removed
        // only afterwards.
        MainWindowTest::TearDown();
        GenerationKeeping::Uninstall();
    }

    // The body's character format at `position` (of the character that starts there).
    QTextCharFormat FormatAt(int position) const
    {
        QTextCursor cursor(BodyEdit()->document());
        // A cursor without a selection reports the format of the character before it, hence the
        // step of one: for position 3 the cursor stands at 4 and reads character 3.
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }

    // Gives the characters from `begin` up to `end` the format, as the FORMAT commands do.
    void Format(int begin, int end, const QTextCharFormat& format) const
    {
        // A cursor of its own, so the editor's caret and selection stay where they are. The merge
        // sets only the properties present in `format` and leaves the others alone.
        QTextCursor cursor(BodyEdit()->document());
        cursor.setPosition(begin);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }

    // The dialog is found as a child of the window and is still open when Trigger returns. EXPECT
    // is used because the ASSERT macros can't stand in a function that returns a value.
    BodyReplaceDialog& OpenReplaceDialog()
    {
        Trigger(CommandId::ReplaceInArticle);
        auto* dialog = m_window->findChild<BodyReplaceDialog*>();
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        return *dialog;
    }

    QString Outcome(QWidget& dialog) const { return dialog.findChild<QLabel*>("replaceOutcome")->text(); }

    QString m_path;
};

TEST_F(ReplaceWindowTest, ReplaceAllKeepsTheFormatsAroundAndIsUndoneInOneStep)
{
    TypeArticle("Shop", "buy red apples and green apples now");
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat blue;
    blue.setForeground(QColor(0, 0, 200));
    Format(4, 17, bold);  // "red apples an"
    Format(28, 35, blue); // "les now"

    BodyReplaceDialog& dialog = OpenReplaceDialog();
    Type(dialog, "replaceFindEdit", "apples");
    Type(dialog, "replacementEdit", "pears");
    Click(dialog, "replaceAllButton");

    EXPECT_EQ(BodyText(), "buy red pears and green pears now");
    EXPECT_EQ(Outcome(dialog), "2 replaced.");
    EXPECT_EQ(FormatAt(3).fontWeight(), QFont::Normal);
    // Each replacement is one character shorter. The checked positions are the r of "red", the
    // first and last letters of the first "pears" and the a of "and".
    for (int position : {4, 8, 12, 14})
        EXPECT_EQ(FormatAt(position).fontWeight(), QFont::Bold) << position;
    // The bold range ended before position 17; after the first replacement it ends before 16,
    // which is the d of "and".
    EXPECT_EQ(FormatAt(16).fontWeight(), QFont::Normal);
    // The second match moved from 25 to 24. Its first letters were uncoloured and blue began only
    // at its fourth letter, so the replacement must not be blue.
    EXPECT_NE(FormatAt(24).foreground().color(), QColor(0, 0, 200)) << "the match took its first character's format";
    EXPECT_EQ(FormatAt(30).foreground().color(), QColor(0, 0, 200)) << "the text after the match keeps its colour";

    Trigger(CommandId::Undo);
    EXPECT_EQ(BodyText(), "buy red apples and green apples now") << "one undo step gives back every match";
    // Undo has to bring back formats too: position 10 is again inside the bold "apples".
    EXPECT_EQ(FormatAt(10).fontWeight(), QFont::Bold);
}

TEST_F(ReplaceWindowTest, TheDialogGoesWithTheLock)
{
    TypeArticle("Shop", "buy apples");
    BodyReplaceDialog& dialog = OpenReplaceDialog();
    Type(dialog, "replaceFindEdit", "apples");
    Type(dialog, "replacementEdit", "pears");
    // The dialog is still read after the lock, so the test counts on locking to hide it and not to
    // delete it.
    m_window->Lock().Lock();
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ReplaceWindowTest, ReplaceStepsThroughMatchesInAListItemAndATableCell)
{
    TypeArticle("Mixed", "cat");
    QTextCursor cursor(BodyEdit()->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertList(QTextListFormat::ListDisc); // a new paragraph, the list's first item
    cursor.insertText("a cat in a list");
    cursor.insertBlock();
    QTextTable* table = cursor.insertTable(1, 2);
    // Cell 0 stays empty, so the search has to pass through it to reach the match in the second
    // cell.
    table->cellAt(0, 1).firstCursorPosition().insertText("cell cat");

    // Stepping goes on from the caret, so it is put ahead of the first match.
    BodyEdit()->moveCursor(QTextCursor::Start);
    BodyReplaceDialog& dialog = OpenReplaceDialog();
    // Upper case on purpose: with the case box cleared it must still find the lower-case "cat".
    Type(dialog, "replaceFindEdit", "CAT");
    dialog.findChild<QCheckBox*>("matchCaseBox")->setChecked(false);
    Type(dialog, "replacementEdit", "dog");
    // Three matches take four presses, because the first press finds no selected match to replace
    // and only selects one. Later presses replace the selection and move on, and the fourth finds
    // nothing further to select.
    Click(dialog, "replaceButton"); // selects the first
    EXPECT_EQ(BodyEdit()->textCursor().selectedText(), "cat");
    Click(dialog, "replaceButton"); // replaces it, selects the one in the list
    Click(dialog, "replaceButton"); // and that one, selecting the cell's
    EXPECT_EQ(BodyEdit()->textCursor().selectedText(), "cat");
    Click(dialog, "replaceButton");
    EXPECT_EQ(Outcome(dialog), "Replaced; no more matches.");

    const QTextDocument& document = *BodyEdit()->document();
    EXPECT_EQ(document.firstBlock().text(), "dog");
    EXPECT_EQ(document.firstBlock().next().text(), "a dog in a list");
    EXPECT_NE(document.firstBlock().next().textList(), nullptr) << "still a list item";
    // The table pointer dates from before the replacing, so the edits must happen inside the
    // existing table and not rebuild it.
    EXPECT_EQ(table->cellAt(0, 1).firstCursorPosition().block().text(), "cell dog");
    // With no match selected and none left, the outcome differs from that of the last successful
    // replace.
    Click(dialog, "replaceButton");
    EXPECT_EQ(Outcome(dialog), "Not found.");
}

TEST_F(ReplaceWindowTest, AnExpressionUsesItsGroupsAndAnUnusableOneIsSaid)
{
    TypeArticle("Names", "Doe, John");
    BodyReplaceDialog& dialog = OpenReplaceDialog();
    dialog.findChild<QCheckBox*>("regexBox")->setChecked(true);
    // The second group lacks its closing parenthesis, which makes the expression invalid. Replace
    // All must then show the problem and leave the body alone.
    Type(dialog, "replaceFindEdit", "(\\w+), (\\w+");
    Click(dialog, "replaceAllButton");
    EXPECT_TRUE(dialog.findChild<QLabel*>("replaceProblem")->isVisible());
    EXPECT_EQ(BodyText(), "Doe, John");

    Type(dialog, "replaceFindEdit", "(\\w+), (\\w+)");
    // Both ways of naming a group are used in one replacement: $2 gives "John" and \1 gives "Doe",
    // so "Doe, John" becomes "John Doe".
    Type(dialog, "replacementEdit", "$2 \\1");
    Click(dialog, "replaceAllButton");
    EXPECT_EQ(BodyText(), "John Doe");
}

// Adds three articles chosen for their matches of "apple": the first has one in its title and two
// in its body, the second has none, and Notes has one in its body only. The title "pear pie" is
// also what "apple pie" would become if apple were replaced by pear, which gives the collision
// case.
class NotebookReplaceTest : public ReplaceWindowTest {
protected:
    void SetUp() override
    {
        ReplaceWindowTest::SetUp();
        SaveNewArticle("apple pie", "an apple a day, one apple more");
        SaveNewArticle("pear pie", "no fruit here");
        SaveNewArticle("Notes", "apple");
    }

    // Fills the dialog, previews, lets `untick` work the preview, then presses Replace.
    static void QueueReplace(const QString& find, const QString& replacement, bool titles,
                             std::function<void(QTreeWidget&)> untick = {})
    {
        // The arguments are copied because the filler runs later, when the dialog opens. Whatever
        // `untick` itself captured by reference must still be alive then, so queue and trigger
        // belong in the same test. The preview has to be pressed before its rows can be unticked.
        ModalDialog::setNextFiller([=](QDialog& dialog) {
            Type(dialog, "replaceFindEdit", find);
            Type(dialog, "replacementEdit", replacement);
            dialog.findChild<QCheckBox*>("titlesBox")->setChecked(titles);
            Click(dialog, "previewButton");
            auto* preview = dialog.findChild<QTreeWidget*>("replacePreview");
            ASSERT_NE(preview, nullptr);
            // By default `untick` is empty, and calling an empty std::function throws.
            if (untick)
                untick(*preview);
            Click(dialog, "okButton");
        });
    }

    // Flattens the two-level preview into one list: article or heading rows as they are, with the
    // rows below them indented by two spaces.
    static QStringList Rows(const QTreeWidget& preview)
    {
        QStringList rows;
        for (int i = 0; i < preview.topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = preview.topLevelItem(i);
            rows << item->text(0);
            for (int j = 0; j < item->childCount(); ++j)
                rows << "  " + item->child(j)->text(0);
        }
        return rows;
    }

    // Looked up afresh on every call; the result is null as long as the status bar has no such
    // button.
    QPushButton* UndoButton() const { return m_window->statusBar()->findChild<QPushButton*>("undoReplaceButton"); }
};

TEST_F(NotebookReplaceTest, PreviewListsEveryMatchAndOnlyTheTickedOnesAreReplacedInOneWrite)
{
    auto* tools = m_window->menuBar()->findChild<QMenu*>("menuTools");
    ASSERT_TRUE(tools->actions().contains(m_window->Action(CommandId::ReplaceInNotebook)));
    // Filled by the callback while the dialog is open, so it holds the rows only after Trigger has
    // returned.
    QStringList listed;
    QueueReplace("apple", "plum", false, [&](QTreeWidget& preview) {
        listed = Rows(preview);
        preview.topLevelItem(0)->child(1)->setCheckState(0, Qt::Unchecked); // "one apple more"
        // Clearing the article's own row must also drop the match below it, as the stored body of
        // Notes shows.
        preview.topLevelItem(1)->setCheckState(0, Qt::Unchecked);           // all of "Notes"
    });
    Trigger(CommandId::ReplaceInNotebook);

    // Square brackets mark the match a row stands for, which tells the two rows from the same
    // sentence apart. The article "pear pie" has no match and gets no row.
    EXPECT_EQ(listed,
              (QStringList{"apple pie", "  …an [apple] a day, one apple more…", "  …an apple a day, one [apple] more…",
                           "Notes", "  …[apple]…"}));
    EXPECT_EQ(StoredBodyText(m_path, "pw", "apple pie"), "an plum a day, one apple more");
    EXPECT_EQ(StoredBodyText(m_path, "pw", "Notes"), "apple");
    EXPECT_EQ(StoredTitles(m_path, "pw"), (QStringList{"apple pie", "pear pie", "Notes"}));
    // Three matches were listed and two were unticked, leaving one in one article.
    EXPECT_EQ(m_window->statusBar()->currentMessage(), "Replaced 1 matches in 1 articles.");
    ASSERT_NE(UndoButton(), nullptr);
    EXPECT_TRUE(UndoButton()->isVisible());
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList());
}

TEST_F(NotebookReplaceTest, UndoReplaceGivesBackTheNotebookByteForByte)
{
    const QByteArray before = FileBytes(m_path);
    QueueReplace("apple", "plum", true);
    Trigger(CommandId::ReplaceInNotebook);
    ASSERT_EQ(StoredTitles(m_path, "pw"), (QStringList{"plum pie", "pear pie", "Notes"}));
    // Makes sure the replace really changed the file; otherwise the comparison after the undo
    // would prove nothing.
    ASSERT_NE(FileBytes(m_path), before);

    QTest::mouseClick(UndoButton(), Qt::LeftButton);
    // Stricter than comparing articles: the earlier content of the file itself has to come back.
    EXPECT_EQ(FileBytes(m_path), before);
    EXPECT_EQ(IndexTitles(), (QStringList{"apple pie", "pear pie", "Notes"}));
    // The button is hidden and not deleted, since it must still be found here.
    EXPECT_FALSE(UndoButton()->isVisible());
    EXPECT_EQ(m_window->statusBar()->currentMessage(), "The replace was undone.");
}

TEST_F(NotebookReplaceTest, UndoIsRefusedOnceTheNotebookWasWrittenAgain)
{
    QueueReplace("apple", "plum", false);
    Trigger(CommandId::ReplaceInNotebook);
    // Another write after the replace. Going back now would lose this article, so the undo has to
    // be refused.
    SaveNewArticle("Later", "kept");
    const QByteArray after = FileBytes(m_path);
    QTest::mouseClick(UndoButton(), Qt::LeftButton);
    // A refused undo leaves the file exactly as the later save wrote it.
    EXPECT_EQ(FileBytes(m_path), after);
    const QStringList shown = MessageBox::takeShownTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains("written again")) << shown.first().toStdString();
}

TEST_F(NotebookReplaceTest, TitlesThatWouldCollideAreListedAndKept)
{
    QStringList listed;
    // Replacing apple by pear would turn "apple pie" into "pear pie", a title already in use.
    QueueReplace("apple", "pear", true, [&](QTreeWidget& preview) { listed = Rows(preview); });
    Trigger(CommandId::ReplaceInNotebook);

    // The heading is a top-level row of the preview, and the title with its reason is a row below
    // it, hence the two blanks in the next check.
    EXPECT_TRUE(listed.contains("Titles kept"));
    EXPECT_TRUE(listed.contains("  apple pie → pear pie: another article has that title"))
        << listed.join("\n").toStdString();
    EXPECT_EQ(StoredTitles(m_path, "pw"), (QStringList{"apple pie", "pear pie", "Notes"}));
    EXPECT_EQ(StoredBodyText(m_path, "pw", "apple pie"), "an pear a day, one pear more") << "the body is replaced";
}

} // namespace
