// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"
#include "ui/editors/SingleLineRichEdit.h"
#include "ui/platform/MessageBox.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// Sends single keys to the title, body, index and menu bar of the window and checks where the
// focus goes, what the article still holds and which questions or menus appear. Each test puts the
// focus on a control before pressing a key there, since the outcome depends on it. Answers to
// message boxes are queued before the key that raises them, and takeShownTexts then tells what was
// asked.
class Keyboard : public MainWindowTest {
protected:
    // A notebook of two articles, the first on screen and changed: no key
    // below may lose the change or ask about it.
    void SetUpChangedArticle()
    {
        CreateNotebook("keys", "pw");
        SaveNewArticle("first", "one");
        SaveNewArticle("second", "two");
        ClickRow(0);
        QTest::keyClicks(BodyEdit(), " changed");
    }

    // Waits until the focus has really arrived; a key sent sooner could meet the window in its
    // previous state.
    void Focus(QWidget* control)
    {
        control->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([control] { return QApplication::focusWidget() == control; }, 2000));
    }

    // Gives the open popup's object name, or an empty string when there is none. It also closes
    // the popup, which would otherwise be in the way of the next key.
    QString PopupName() const
    {
        QWidget* popup = QApplication::activePopupWidget();
        const QString name = popup ? popup->objectName() : QString();
        if (popup)
            popup->close();
        return name;
    }
};

TEST_F(Keyboard, EnterAndEscapeNeverEndTheProgramNorLoseTheArticle)
{
    SetUpChangedArticle();
    QTreeWidget* index = IndexList();
    QTextEdit* title = TitleEdit();
    QTextEdit* body = BodyEdit();
    // The rows share one window and run in order. Enter in the body comes last because it is the
    // one key that changes the text: the rows before it all expect "one changed" without a line
    // break.
    const struct {
        const char* name;
        QWidget* control;
        Qt::Key key;
        QWidget* focusAfter;
        const char* bodyAfter;
    } cases[] = {
        {"Escape in the title", title, Qt::Key_Escape, title, "one changed"},
        {"Enter in the title", title, Qt::Key_Return, body, "one changed"},
        {"keypad Enter in the title", title, Qt::Key_Enter, body, "one changed"},
        {"Escape in the index", index, Qt::Key_Escape, index, "one changed"},
        {"Enter on an index row", index, Qt::Key_Return, body, "one changed"},
        {"Escape in the body", body, Qt::Key_Escape, body, "one changed"},
        {"Enter in the body", body, Qt::Key_Return, body, "one changed\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Focus(c.control);
        QTest::keyClick(c.control, c.key);
        EXPECT_TRUE(m_window->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), c.focusAfter);
        EXPECT_EQ(title->toPlainText(), "first");
        EXPECT_EQ(BodyText(), c.bodyAfter);
        EXPECT_EQ(m_window->ArticleChanged(), 1);
    }
    // Keeping the change is not enough: no key may have raised a question about it either.
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList());
    m_window->setArticleChanged(false);
}

TEST_F(Keyboard, EscapeInAnEditorDropsItsSelection)
{
    BodyEdit()->setPlainText("some text");
    Focus(BodyEdit());
    BodyEdit()->selectAll();
    QTest::keyClick(BodyEdit(), Qt::Key_Escape);
    // Escape takes away the selection only; the selected text itself must survive, as the next
    // check shows.
    EXPECT_FALSE(BodyEdit()->textCursor().hasSelection());
    EXPECT_EQ(BodyText(), "some text");
    m_window->setArticleChanged(false);
}

TEST_F(Keyboard, EnterOnARowMovesToTheBodyOfTheArticleShown)
{
    CreateNotebook("enter", "pw");
    SaveNewArticle("first", "one");
    SaveNewArticle("second", "two");
    Focus(IndexList());
    QTest::keyClick(IndexList(), Qt::Key_Down);
    // Down stops at the last row, so two presses end on "second" wherever in the two rows the list
    // began.
    QTest::keyClick(IndexList(), Qt::Key_Down);
    QTest::keyClick(IndexList(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), BodyEdit());
    EXPECT_EQ(TitleEdit()->toPlainText(), "second");
    EXPECT_EQ(BodyText(), "two");
}

TEST_F(Keyboard, DeleteInTheIndexAsksToDeleteTheSelectedArticle)
{
    const QString path = CreateNotebook("delete", "pw");
    SaveNewArticle("keep", "k");
    SaveNewArticle("drop", "d");
    // Clears messages left by the saves, so that the lists compared below hold only the question
    // about deleting.
    MessageBox::takeShownTexts();
    ClickRow(1);
    Focus(IndexList());

    // First the refusal: the question names the article, and both rows must still be there before
    // the same key is tried again with Yes.
    MessageBox::setNextAnswer(MessageBox::Answer::No);
    QTest::keyClick(IndexList(), Qt::Key_Delete);
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList({"Delete “drop”? It stays in the notebook's history."}));
    EXPECT_EQ(IndexTitles(), QStringList({"keep", "drop"}));

    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    QTest::keyClick(IndexList(), Qt::Key_Delete);
    EXPECT_EQ(StoredTitles(path, "pw"), QStringList({"keep"}));
    MessageBox::takeShownTexts();

    // In an editor Delete stays an editing key.
    BodyEdit()->setPlainText("ab");
    // After setPlainText the caret stands at the start, so Delete removes the "a" and leaves "b".
    Focus(BodyEdit());
    QTest::keyClick(BodyEdit(), Qt::Key_Delete);
    EXPECT_EQ(BodyText(), "b");
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList());
    m_window->setArticleChanged(false);
}

// The question's default is No: Delete and Enter, typed in a hurry, keep the article.
TEST_F(Keyboard, DeleteThenEnterDeletesNothing)
{
    const QString path = CreateNotebook("hurry", "pw");
    SaveNewArticle("keep", "k");
    ClickRow(0);
    Focus(IndexList());
    // Presses Return in the real message box instead of queuing an answer, so that the box's own
    // default button decides.
    MessageBox::setNextHandler([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    QTest::keyClick(IndexList(), Qt::Key_Delete);
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList({"Delete “keep”? It stays in the notebook's history."}));
    EXPECT_EQ(StoredTitles(path, "pw"), QStringList({"keep"}));
    EXPECT_EQ(IndexTitles(), QStringList({"keep"}));
}

TEST_F(Keyboard, MenuKeyAndShiftF10OpenTheFocusedControlsMenu)
{
    CreateNotebook("menus", "pw");
    SaveNewArticle("row", "text");
    ClickRow(0);
    const struct {
        QWidget* control;
        const char* menu;
    } cases[] = {
        {TitleEdit(), "RICH_EDIT"},
        {BodyEdit(), "RICH_EDIT"},
        {IndexList(), "INDEX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        Focus(c.control);
        QTest::keyClick(c.control, Qt::Key_Menu);
        EXPECT_EQ(PopupName(), c.menu);
        // The focus is set again because the first popup was opened and closed in between.
        Focus(c.control);
        QTest::keyClick(c.control, Qt::Key_F10, Qt::ShiftModifier);
        EXPECT_EQ(PopupName(), c.menu);
    }
}

TEST_F(Keyboard, BoldItalicUnderlineToggleOnTheTargetEditorsSelection)
{
    const struct {
        const char* name;
        Qt::Key key;
        std::function<bool(const QTextCharFormat&)> has;
    } effects[] = {
        {"Ctrl+B", Qt::Key_B, [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; }},
        {"Ctrl+I", Qt::Key_I, [](const QTextCharFormat& f) { return f.fontItalic(); }},
        {"Ctrl+U", Qt::Key_U, [](const QTextCharFormat& f) { return f.fontUnderline(); }},
    };
    // The cast gives both entries one type, without which the braced list could not be looped
    // over.
    for (QTextEdit* editor : {static_cast<QTextEdit*>(TitleEdit()), BodyEdit()}) {
        for (const auto& effect : effects) {
            SCOPED_TRACE(effect.name);
            editor->setPlainText("plain word");
            Focus(editor);
            QTextCursor word(editor->document());
            // Selects "word", positions 6 to 10 of "plain word".
            word.setPosition(6);
            word.setPosition(10, QTextCursor::KeepAnchor);
            editor->setTextCursor(word);

            QTest::keyClick(editor, effect.key, Qt::ControlModifier);
            EXPECT_TRUE(effect.has(editor->textCursor().charFormat()));
            QTextCursor before(editor->document());
            // charFormat() describes the character before the cursor, so position 5 reports the
            // "n" of "plain", just outside the selection.
            before.setPosition(5);
            EXPECT_FALSE(effect.has(before.charFormat())) << "only the selection";
            EXPECT_EQ(editor->toPlainText(), "plain word");

            // The selection is still in place, so the same key must now take the effect away
            // again.
            QTest::keyClick(editor, effect.key, Qt::ControlModifier);
            EXPECT_FALSE(effect.has(editor->textCursor().charFormat()));
        }
    }
    m_window->setArticleChanged(false);
}

TEST_F(Keyboard, MenusHaveMnemonicsAndKeepTheirVisibleTitles)
{
    const struct {
        Qt::Key key;
        const char* title;
    } menus[] = {{Qt::Key_F, "FILE"}, {Qt::Key_T, "TOOLS"}, {Qt::Key_I, "INFORMATION"}};
    for (const auto& menu : menus) {
        SCOPED_TRACE(menu.title);
        QAction* found = nullptr;
        for (QAction* action : m_window->menuBar()->actions()) {
            // Works on a copy of the label, so the action keeps the ampersand that the mnemonic
            // check below needs.
            if (QString(action->text()).remove('&') == menu.title)
                found = action;
        }
        ASSERT_NE(found, nullptr);
        // For a label such as "&FILE" the mnemonic is Alt+F.
        EXPECT_EQ(QKeySequence::mnemonic(found->text()), QKeySequence(Qt::ALT | menu.key));
        Focus(BodyEdit());
        QTest::keyClick(BodyEdit(), menu.key, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        // Any open popup would pass the check before this one; here it must be the menu that
        // belongs to the title.
        EXPECT_EQ(popup, found->menu());
        // Closed before the next round, which needs the focus back in the body and looks for a
        // popup of its own.
        popup->close();
    }
}

} // namespace
