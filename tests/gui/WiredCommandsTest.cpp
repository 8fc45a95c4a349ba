// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the menu bar and of both context menus, run on the real
// window: each reaches its component and shares the window's state with the
// rest. The components themselves are tested on their own elsewhere.

#include "GuiProbes.h"
#include "AddressRecordingFixture.h"

#include "ui/editors/BodyPrinter.h"
#include "ui/editors/SearchHighlighter.h"
#include "ui/editors/SingleLineRichEdit.h"
#include "ui/platform/ColorDialog.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/FontDialog.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"
#include "ui/platform/PrintDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>

namespace {

// The editor's text with every character that is not marked by the search replaced by '.'.
QString SearchMarks(const QTextEdit& editor)
{
    // The result has one character for each character of the plain text, so an index into it is
    // also a document position: "a word" with its second word marked gives "..word".
    const QString text = editor.toPlainText();
    QString marks(text.size(), '.');
    for (const QTextEdit::ExtraSelection& mark : editor.extraSelections()) {
        // Only extra selections in the search colour count; a highlight set for another purpose
        // would otherwise pass as a hit.
        if (mark.format.background().color() != kSearchMarkBackground)
            continue;
        // The end of a selection is exclusive: a mark from 2 to 6 copies characters 2 to 5. Two
        // touching marks read as one longer stretch in the result.
        for (int i = mark.cursor.selectionStart(); i < mark.cursor.selectionEnd(); ++i)
            marks[i] = text.at(i);
    }
    return marks;
}

// Selects from the first position up to, but not including, the second, and leaves the cursor at
// the second. The QTextCursor is a copy of its own, so the editor shows the selection only once it
// is handed back.
void Select(QTextEdit& editor, int from, int to)
{
    QTextCursor cursor(editor.document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

// Drives the window through its command ids. Answers for the dialogs of a command are queued
// before Trigger, because the dialog asks for them while the command is still running; a missing
// or unused answer fails the test when it ends.
class WiredCommandsTest : public AddressRecordingWindowTest {
protected:
    // Three articles; "word" is in the first body (three times, two of them
    // touching), in the third title, and nowhere in the second.
    QString CreateSearchableNotebook(const QString& name)
    {
        // The saving order gives the row numbers the tests rely on: rows 0 and 2 match "word", row
        // 1 does not.
        const QString path = CreateNotebook(name, "pw");
        SaveNewArticle("first", "a word and wordword");
        SaveNewArticle("second", "no match here");
        SaveNewArticle("word in title", "plain body");
        return path;
    }

    // Starts a search from the index menu; the word has to be queued first, ready for when the
    // command asks for it.
    void Search(const QString& word)
    {
        QueueSearch(word);
        Trigger(CommandId::IndexSearch);
    }

    // Compares with the constant SearchMarks uses as well, so rows and editor marks are held to
    // the same colour.
    bool RowIsGreen(int row) { return RowBackground(*IndexList(), row) == kSearchMarkBackground; }

    // Holds one entry per row in row order, so comparing it with a list checks the number of rows
    // too.
    QList<bool> GreenRows()
    {
        QList<bool> green;
        for (int row = 0; row < IndexList()->topLevelItemCount(); ++row)
            green << RowIsGreen(row);
        return green;
    }

    // A right click as the window system delivers it, so that the window
    // turns it into a context-menu request.
    void RightClick(QWidget* target, const QPoint& point)
    {
        // The point is relative to the target, but an event for the window handle needs window
        // coordinates, hence the mapping.
        QTest::mouseClick(m_window->windowHandle(), Qt::RightButton, {}, target->mapTo(m_window.get(), point));
    }

    // A modal dialog that closed leaves no window active under the offscreen
    // platform; a window system gives the focus back to the main window.
    void Focus(QWidget* widget)
    {
        // Events are processed right away, so that the focus change has gone through before a
        // command looks for the focused widget.
        widget->setFocus();
        QApplication::processEvents();
    }
};

TEST_F(WiredCommandsTest, PasswordChangedThroughTheMenuOpensWithTheNewPasswordOnly)
{
    const QString path = CreateNotebook("change", "C");
    SaveNewArticle("first", "first body");
    SaveNewArticle("second", "second body");

    // The password in use comes first, the new one second.
    QueuePasswordRenewal("C", "N");
    Trigger(CommandId::PasswordSetting);
    EXPECT_EQ(IndexTitles(), (QStringList{"first", "second"}));

    // A fresh window carries nothing over from the password change, so the file alone decides
    // which password opens it.
    RestartWindow();
    OpenNotebook(path, "C");
    // The old password yields one message and an empty index, not a partly loaded notebook.
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList{"Invalid Password."});
    EXPECT_TRUE(IndexTitles().isEmpty());

    OpenNotebook(path, "N");
    ASSERT_EQ(IndexTitles(), (QStringList{"first", "second"}));
    // Titles alone would not show that the bodies can be read under the new password, so one
    // article is opened as well.
    ClickRow(1);
    EXPECT_EQ(TitleEdit()->toPlainText(), "second");
    EXPECT_EQ(BodyText(), "second body");
}

TEST_F(WiredCommandsTest, EverySearchCommandPaintsTheMatchingRows)
{
    CreateSearchableNotebook("rows");
    // Three ways to start the same search, run one after another on the same window and held to
    // the same outcome.
    const struct {
        const char* name;
        std::function<void()> start;
    } commands[] = {
        {"editors' menu", [this] { Trigger(CommandId::EditorSearch); }},
        {"index menu", [this] { Trigger(CommandId::IndexSearch); }},
        {"Ctrl+F",
         [this] {
             // A shortcut needs an active window, and the dialogs closed in the earlier passes
             // leave none under the offscreen platform.
             Reactivate();
             QTest::keyClick(BodyEdit(), Qt::Key_F, Qt::ControlModifier);
         }},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        // Ends the search of the previous pass. Without this the rows would already be green, and
        // a command that does nothing would pass.
        Trigger(CommandId::NewArticle);
        ASSERT_EQ(GreenRows(), (QList<bool>{false, false, false}));

        QueueSearch("word");
        command.start();

        EXPECT_EQ(m_window->SearchWord(), "word");
        EXPECT_EQ(GreenRows(), (QList<bool>{true, false, true}));
        // A search marks the matching rows but neither selects nor opens one.
        EXPECT_TRUE(IndexList()->selectedItems().isEmpty());
        EXPECT_TRUE(BodyText().isEmpty());
    }
}

TEST_F(WiredCommandsTest, ArticleOpenedDuringASearchShowsEveryOccurrenceWithoutCountingAsAChange)
{
    CreateSearchableNotebook("marks");
    // The search runs before any article is open, so the marks checked below must come from
    // loading the article.
    Search("word");

    ClickRow(0);
    // The body has 19 characters with hits at 2, 11 and 15; the last two touch and show as
    // "wordword".
    EXPECT_EQ(SearchMarks(*BodyEdit()), "..word.....wordword");
    // The marks are extra selections laid over the text and no edit of the document, so the
    // article still counts as unchanged.
    EXPECT_EQ(m_window->ArticleChanged(), 0);

    ClickRow(2); // a title match: nothing in the body, nothing in the title
    EXPECT_EQ(BodyText(), "plain body");
    // Ten dots for the ten characters of "plain body", thirteen for the title: the hit that made
    // this row green is not marked in either editor.
    EXPECT_EQ(SearchMarks(*BodyEdit()), "..........");
    EXPECT_EQ(SearchMarks(*TitleEdit()), ".............");
    EXPECT_EQ(m_window->ArticleChanged(), 0);
    // No save question follows: the tear-down fails on an unanswered one.
    Trigger(CommandId::EditorNewArticle);
}

TEST_F(WiredCommandsTest, SearchStateIsEndedOnlyByTheCommandsThatStartAfresh)
{
    // The path goes to each command because Open File reopens the notebook of its own case; the
    // others ignore it.
    const struct {
        const char* name;
        std::function<void(const QString& path)> command;
        bool endsSearch;
    } cases[] = {
        {"New Article", [this](const QString&) { Trigger(CommandId::IndexNewArticle); }, true},
        {"Delete Selected Article",
         [this](const QString&) {
             // Row 1 is no hit, so deleting it leaves row 0, which is one, in place for the colour
             // check.
             ClickRow(1);
             MessageBox::setNextAnswer(MessageBox::Answer::Yes);
             Trigger(CommandId::DeleteSelectedArticle);
         },
         true},
        {"Open File", [this](const QString& path) { OpenNotebook(path, "pw"); }, true},
        {"Save As",
         [this](const QString&) {
             // The new file name is queued ahead of the command that asks for it.
             FileDialog::setNextFileName(m_folders.path("copy"));
             Trigger(CommandId::SaveAs);
         },
         true},
        {"New File", [this](const QString&) { CreateNotebook("fresh", "pw"); }, true},
        {"Save Article",
         [this](const QString&) {
             // Typing gives the save a change to write.
             ClickRow(1);
             QTest::keyClicks(BodyEdit(), "more ");
             Trigger(CommandId::EditorSaveArticle);
         },
         false},
        {"Password Setting",
         [this](const QString&) {
             QueuePasswordRenewal("pw", "new");
             Trigger(CommandId::PasswordSetting);
         },
         false},
        {"search with an empty word", [this](const QString&) { Search(""); }, false},
    };
    int notebook = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new window and a notebook of its own ("state1", "state2" and so on), so
        // a search ended by one case cannot decide the next.
        RestartWindow();
        const QString path = CreateSearchableNotebook(QString("state%1").arg(++notebook));
        Search("word");
        c.command(path);

        // An empty word means that no search is on. After a search for an empty word the earlier
        // "word" must still be there: such a search changes nothing.
        EXPECT_EQ(m_window->SearchWord().isEmpty(), c.endsSearch);
        // A newly created notebook has no rows, so the colour of row 0 is checked only where a row
        // exists.
        if (IndexList()->topLevelItemCount() > 0) {
            EXPECT_EQ(RowIsGreen(0), !c.endsSearch);
        }
    }
}

TEST_F(WiredCommandsTest, RightClickOpensTheMenuOfTheControlUnderThePointer)
{
    // The case without a menu clicks the central widget itself, halfway across and 2 pixels above
    // its bottom edge.
    QWidget* background = m_window->centralWidget();
    const struct {
        const char* name;
        QWidget* target;
        QPoint point;
        const char* menu; // empty: no menu
    } cases[] = {
        {"title", TitleEdit()->viewport(), {5, 5}, "RICH_EDIT"},
        {"body", BodyEdit()->viewport(), {20, 20}, "RICH_EDIT"},
        {"index rows", IndexList()->viewport(), {20, 20}, "INDEX"},
        {"index heading", IndexList()->header(), {5, 5}, "INDEX"},
        {"background", background, {background->width() / 2, background->height() - 2}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RightClick(c.target, c.point);
        // Null when no menu opened. The null string then compares equal to "", which is what the
        // background case expects.
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(popup ? popup->objectName() : QString(), c.menu);
        // An open popup would still be the active one in the next case and would take its click.
        if (popup)
            popup->close();
    }

    Focus(BodyEdit());
    // The same point in the body opens a menu by mouse above; only the reason differs here, and a
    // request from the keyboard must open nothing.
    const QPoint point(20, 20);
    QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, point, BodyEdit()->viewport()->mapToGlobal(point));
    QApplication::sendEvent(BodyEdit()->viewport(), &fromKeyboard);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(WiredCommandsTest, ItemChosenInAPoppedUpMenuActsOnTheWindow)
{
    BodyEdit()->setPlainText("body text");
    Focus(BodyEdit());
    RightClick(BodyEdit()->viewport(), QPoint(20, 20));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);

    // "Select" only opens a submenu and is found by its visible text, while the command inside it
    // is found by its object name.
    QAction* select = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == "Select")
            select = action;
    ASSERT_NE(select, nullptr);
    // A click on the entry's rectangle goes through the menu's own mouse handling; triggering the
    // action directly would skip the opening of the submenu and the closing of both menus.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(select).center());
    QMenu* submenu = select->menu();
    // The submenu need not be visible as soon as the click returns, so the event loop runs until
    // it is or the wait times out.
    ASSERT_TRUE(QTest::qWaitFor([submenu] { return submenu->isVisible(); }));
    QAction* selectAll = submenu->findChild<QAction*>(CommandObjectName(CommandId::SelectAll));
    ASSERT_NE(selectAll, nullptr);
    QTest::mouseClick(submenu, Qt::LeftButton, {}, submenu->actionGeometry(selectAll).center());

    EXPECT_EQ(BodyEdit()->textCursor().selectedText(), "body text");
    // The choice closes the whole chain of menus, not just the submenu.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(WiredCommandsTest, EditingCommandsActOnTheTitleOnlyWhileItHasTheFocus)
{
    // '@' stands for the target editor's first word; each editor starts as
    // "<first word> words" with its first word selected.
    const struct {
        CommandId command;
        // This and the next two fields are the state expected after the command. Paste replaces
        // the selected first word, so "title words" becomes "clip words" and no selection remains.
        const char* text;
        const char* clipboard;
        const char* selection;
    } commands[] = {
        {CommandId::Cut, " words", "@", ""},
        {CommandId::Copy, "@ words", "@", "@"},
        {CommandId::Paste, "clip words", "clip", ""},
        {CommandId::Delete, " words", "clip", ""},
        {CommandId::CopyAll, "@ words", "@ words", ""},
        {CommandId::SelectAll, "@ words", "clip", "@ words"},
        {CommandId::SelectOneLine, "@ words", "clip", "@ words"},
    };
    QTextEdit* title = TitleEdit();
    QTextEdit* body = BodyEdit();
    // Pairs each place of the focus with the editor that must act and the one that must stay as it
    // was. The index has no text of its own to edit, so the body acts for it.
    const struct {
        const char* name;
        QWidget* focus;
        QTextEdit* target;
        QTextEdit* other;
    } focuses[] = {
        {"title", title, title, body},
        {"body", body, body, title},
        {"index", IndexList(), body, title},
    };
    for (const auto& f : focuses) {
        for (const auto& c : commands) {
            SCOPED_TRACE(std::string("focus in ") + f.name + ", " + CommandObjectName(c.command).toStdString());
            // The commands change text, selection and clipboard, so all three are set anew for
            // every pair.
            title->setPlainText("title words");
            body->setPlainText("body words");
            // "title" has five letters and "body" four, so exactly the first word of each is
            // selected.
            Select(*title, 0, 5);
            Select(*body, 0, 4);
            // Commands that leave the clipboard alone are recognised by "clip" still being there.
            QApplication::clipboard()->setText("clip");
            const QString first = f.target == title ? "title" : "body";
            // Taken before the command runs, so that an effect on the wrong editor shows as a
            // difference.
            const QString otherText = f.other->toPlainText();
            const QString otherSelection = f.other->textCursor().selectedText();
            Focus(f.focus);

            Trigger(c.command);

            // Fills in the target's first word: "@ words" becomes "title words" or "body words".
            const auto expand = [&first](const char* pattern) { return QString(pattern).replace('@', first); };
            EXPECT_EQ(f.target->toPlainText(), expand(c.text));
            EXPECT_EQ(QApplication::clipboard()->text(), expand(c.clipboard));
            EXPECT_EQ(f.target->textCursor().selectedText(), expand(c.selection));
            EXPECT_EQ(f.other->toPlainText(), otherText);
            EXPECT_EQ(f.other->textCursor().selectedText(), otherSelection);
        }
    }
    // Clears the changed state, so that closing the window raises no save question that nobody has
    // answered.
    m_window->setArticleChanged(false);
}

TEST_F(WiredCommandsTest, UndoAndRedoFollowTheFocus)
{
    // Typed key by key because setPlainText would clear the undo history and leave nothing to
    // undo.
    QTest::keyClicks(TitleEdit(), "typed title");
    QTest::keyClicks(BodyEdit(), "typed body");

    Focus(TitleEdit());
    Trigger(CommandId::Undo);
    // Characters typed in a row merge into one undo step, so a single Undo empties the title.
    EXPECT_EQ(TitleEdit()->toPlainText(), "");
    EXPECT_EQ(BodyText(), "typed body");
    Trigger(CommandId::Redo);
    EXPECT_EQ(TitleEdit()->toPlainText(), "typed title");

    // With the focus in the index, Undo goes to the body and the redone title stays.
    Focus(IndexList());
    Trigger(CommandId::Undo);
    EXPECT_EQ(BodyText(), "");
    EXPECT_EQ(TitleEdit()->toPlainText(), "typed title");
    m_window->setArticleChanged(false);
}

TEST_F(WiredCommandsTest, ColourAndFontCommandsFormatTheTargetEditor)
{
    QTextEdit* title = TitleEdit();
    QTextEdit* body = BodyEdit();
    title->setPlainText("title");
    body->setPlainText("some coloured text");
    // Both editors hold a selection, so formatting the wrong one would show. Positions 5 to 13
    // cover "coloured".
    Select(*title, 0, 5);
    Select(*body, 5, 13);

    Focus(body);
    ColorDialog::setNextColor(Qt::blue);
    Trigger(CommandId::ChangeTextColor);
    EXPECT_EQ(body->textCursor().charFormat().foreground().color(), QColor(Qt::blue));
    // A background never set reports black, so white shows that the command gives the text a
    // background along with its colour.
    EXPECT_EQ(body->textCursor().charFormat().background().color(), QColor(Qt::white));
    EXPECT_NE(title->textCursor().charFormat().foreground().color(), QColor(Qt::blue));

    Focus(title);
    QFont chosen("Liberation Serif");
    chosen.setPointSize(20);
    // The font dialog returns font and colour together, and one command applies both.
    FontDialog::setNextFont({chosen, Qt::red});
    Trigger(CommandId::ChangeTextFont);
    EXPECT_EQ(title->textCursor().charFormat().fontPointSize(), 20);
    EXPECT_EQ(title->textCursor().charFormat().foreground().color(), QColor(Qt::red));
    EXPECT_NE(body->textCursor().charFormat().fontPointSize(), 20);
    m_window->setArticleChanged(false);
}

TEST_F(WiredCommandsTest, PrintPutsTheBodyIntoThePdfAndReportsAMissingPrinter)
{
    // The title's text does not occur in the body, so finding it in the PDF could only mean that
    // the title was printed.
    TitleEdit()->setPlainText("TITLE ONLY ON SCREEN");
    BodyEdit()->setPlainText("printed body text");
    const QString pdf = m_folders.path("body.pdf");

    PrintDialog::setNextPdfFile(pdf);
    Trigger(CommandId::Print);
    const QString printed = PdfText(pdf);
    EXPECT_TRUE(printed.contains("printed body text")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("TITLE"));
    EXPECT_TRUE(MessageBox::takeShownTexts().isEmpty());

    // The expected message comes from PrintResultMessage, so the test checks which result is
    // reported and not its wording.
    PrintDialog::setNextPrinterName("no such printer");
    Trigger(CommandId::Print);
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList{PrintResultMessage(PrintResult::NoPrinter)});
    m_window->setArticleChanged(false);
}

TEST_F(WiredCommandsTest, ClickOnALinkOfALoadedArticleOpensIt)
{
    CreateNotebook("links", "pw");
    SaveNewArticle("home www.example.com", "see https://example.org/x now");
    ClickRow(0);
    ASSERT_EQ(BodyText(), "see https://example.org/x now");
    // Runs what is still queued after loading, before character positions are turned into click
    // points.
    QApplication::processEvents();

    // In the body, character 1 lies in "see" and character 8 inside the link, which starts at 4.
    // In the title the link starts at 5, so 8 is inside it as well.
    QTest::mouseClick(BodyEdit()->viewport(), Qt::LeftButton, {}, CharacterPoint(*BodyEdit(), 1));
    EXPECT_TRUE(m_opened.isEmpty()) << "plain text opens nothing";
    QTest::mouseClick(BodyEdit()->viewport(), Qt::LeftButton, {}, CharacterPoint(*BodyEdit(), 8));
    QTest::mouseClick(TitleEdit()->viewport(), Qt::LeftButton, {}, CharacterPoint(*TitleEdit(), 8));

    // The exact list also shows that each click opened one address, in click order, and that a
    // link written without a scheme is opened with http.
    EXPECT_EQ(m_opened, (QStringList{"https://example.org/x", "http://www.example.com"}));
    EXPECT_EQ(m_window->ArticleChanged(), 0);
}

} // namespace
