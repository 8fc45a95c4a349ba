// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "core/Clock.h"
#include "ui/lock/IdleMonitor.h"
#include "ui/lock/WindowLock.h"
#include "ui/editors/SingleLineRichEdit.h"
#include "ui/platform/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Every text a widget of the program shows, for "does any widget still hold it".
QStringList ShownTexts()
{
    // allWidgets also returns hidden widgets and those of other windows, so text left in an editor
    // that is merely hidden still counts.
    QStringList texts;
    for (QWidget* widget : QApplication::allWidgets()) {
        texts.append(widget->windowTitle());
        if (auto* edit = qobject_cast<QTextEdit*>(widget))
            texts.append(edit->toPlainText());
        if (auto* line = qobject_cast<QLineEdit*>(widget))
            texts.append(line->text());
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts.append(label->text());
        // Reads the first column of the top-level rows, where the index keeps its titles.
        if (auto* tree = qobject_cast<QTreeWidget*>(widget))
            for (int row = 0; row < tree->topLevelItemCount(); ++row)
                texts.append(tree->topLevelItem(row)->text(0));
    }
    return texts;
}

bool AnyShownTextContains(const QString& text)
{
    // Held in a local, so that both iterators belong to the same list.
    const QStringList texts = ShownTexts();
    return std::any_of(texts.cbegin(), texts.cend(), [&](const QString& shown) { return shown.contains(text); });
}

} // namespace

// Adds to the main window fixture what the lock screen needs: its password field, its message and
// a changed article to lock away. The lock widgets are found by object name, so renaming one
// breaks the lookups here.
class WindowLockTest : public MainWindowTest {
protected:
    WindowLock& Lock() const { return m_window->Lock(); }
    QLineEdit* PasswordField() const { return m_window->findChild<QLineEdit*>("unlockPasswordEdit"); }
    QString LockMessage() const { return m_window->findChild<QLabel*>("unlockMessage")->text(); }

    void TypeUnlockPassword(const QString& password)
    {
        // The keys are added to whatever the field holds, so a second try works only because the
        // field is empty again after a refused password.
        QTest::keyClicks(PasswordField(), password);
        QTest::keyClick(PasswordField(), Qt::Key_Return);
    }

    // A notebook with one saved article, shown, then changed and partly bolded without saving.
    QString ChangedArticleOnScreen()
    {
        const QString path = CreateNotebook("diary", "Pass word");
        SaveNewArticle("Saved title", "stored body");
        // Shows the stored article, so that the text inserted next is a change to a saved article
        // and not a new one.
        ClickRow(0);
        QTextCursor cursor = BodyEdit()->textCursor();
        cursor.movePosition(QTextCursor::End);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        // Inserted with a format of its own, so the restored article can be checked for formatting
        // as well as text.
        cursor.insertText(" unsaved bold", bold);
        // Selects characters 3 to 6, leaving the anchor at 3 and the position at 7. These uneven
        // values make a lost or reset selection easy to notice after the unlock.
        cursor.setPosition(3);
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        BodyEdit()->setTextCursor(cursor);
        EXPECT_EQ(m_window->ArticleChanged(), 1);
        return path;
    }
};

TEST_F(WindowLockTest, LockDuringSaveQuestionKeepsUnsavedArticleAndRestoresItExactly)
{
    const QString path = ChangedArticleOnScreen();
    const QString bodyBefore = BodyText();
    const QString htmlBefore = BodyEdit()->toHtml();
    // Taking the texts also empties the record, so the check below sees only the question asked
    // from here on.
    MessageBox::takeShownTexts();

    // The lock arrives while the save question of Search is open; the
    // question is cancelled, and neither answered Yes (queued) nor No.
    QTimer::singleShot(0, &Lock(), &WindowLock::Lock);
    // This Yes is waiting when the question opens. If the lock let it through, the changed body
    // would be stored and the check for "stored body" would fail.
    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    Trigger(CommandId::EditorSearch);
    // The lock may take effect only after the command has returned, so the test waits with the
    // event loop running.
    QTRY_VERIFY(Lock().IsLocked());

    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList({m_window->SaveQuestion()}));
    EXPECT_EQ(StoredBodyText(path, "Pass word", "Saved title"), "stored body") << "a lock saves nothing";
    for (QTextEdit* editor : {static_cast<QTextEdit*>(TitleEdit()), BodyEdit()}) {
        EXPECT_TRUE(editor->document()->isEmpty());
        // An empty document is not enough: an undo or redo step could bring the hidden text back.
        EXPECT_FALSE(editor->document()->isUndoAvailable());
        EXPECT_FALSE(editor->document()->isRedoAvailable());
    }
    EXPECT_EQ(IndexList()->topLevelItemCount(), 0);
    EXPECT_FALSE(AnyShownTextContains("Saved title"));
    // "unsaved" occurs only in the inserted text, so this looks for the body as the check above
    // looks for the title.
    EXPECT_FALSE(AnyShownTextContains("unsaved"));
    // The session forgets its password while locked, so unlocking has to supply it again.
    EXPECT_TRUE(m_window->Session().Password().isEmpty());
    EXPECT_FALSE(m_window->menuBar()->isVisible());
    EXPECT_FALSE(m_window->Action(CommandId::SaveArticle)->isEnabled());
    EXPECT_EQ(m_window->findChild<QLabel*>("lockedFileName")->text(), "diary.SP");
    EXPECT_EQ(m_window->focusWidget(), PasswordField());

    // Differs from the real password only in the capital W, so the comparison must respect case.
    TypeUnlockPassword("Pass Word");
    EXPECT_TRUE(Lock().IsLocked());
    EXPECT_EQ(LockMessage(), "Invalid Password.");
    EXPECT_TRUE(m_window->isVisible()) << "Enter on the lock screen does not leave the program";

    TypeUnlockPassword("Pass word");
    ASSERT_FALSE(Lock().IsLocked());
    EXPECT_EQ(TitleEdit()->toPlainText(), "Saved title");
    EXPECT_EQ(BodyText(), bodyBefore);
    // The plain text could match with the formats lost; the HTML would not.
    EXPECT_EQ(BodyEdit()->toHtml(), htmlBefore);
    QTextCursor lastWord(BodyEdit()->document());
    // One place before the end is inside the last inserted word, whose format is the bold one.
    lastWord.setPosition(bodyBefore.size() - 1);
    EXPECT_EQ(lastWord.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(BodyEdit()->textCursor().anchor(), 3);
    EXPECT_EQ(BodyEdit()->textCursor().position(), 7);
    // Restoring the article must neither clear the changed state nor hide that the text is still
    // unsaved.
    EXPECT_EQ(m_window->ArticleChanged(), 1);
    EXPECT_EQ(IndexTitles(), QStringList({"Saved title"}));
    EXPECT_TRUE(IndexList()->topLevelItem(0)->isSelected());
    EXPECT_EQ(m_window->Session().Password(), "Pass word");
    EXPECT_TRUE(m_window->menuBar()->isVisible());
    EXPECT_TRUE(m_window->Action(CommandId::SaveArticle)->isEnabled());

    // Saving after the unlock writes under the notebook's password.
    Trigger(CommandId::SaveArticle);
    // The lock cleared the session's password, so a body readable under the old one shows that the
    // unlock put it back for writing too.
    EXPECT_EQ(StoredBodyText(path, "Pass word", "Saved title"), bodyBefore);
}

TEST_F(WindowLockTest, ShortcutLocksAndTheLockScreenKeepsKeysFromTheWindow)
{
    CreateNotebook("keys", "Pass word");
    TypeArticle("typed", "not saved");
    m_window->activateWindow(); // shortcuts go to the active window; the password dialog had it
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    QTest::keyClick(BodyEdit(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(Lock().IsLocked());
    // Escape would close an ordinary dialog and Ctrl+S would save the article; neither may get
    // past the lock screen.
    QTest::keyClick(PasswordField(), Qt::Key_Escape);
    QTest::keyClick(PasswordField(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_TRUE(Lock().IsLocked());
    // The notebook's path stays known while locked, and the file is read here with the password
    // given directly.
    EXPECT_EQ(StoredTitles(m_window->Session().Path(), "Pass word"), QStringList()) << "Ctrl+S did not save";
    TypeUnlockPassword("Pass word");
    EXPECT_EQ(BodyText(), "not saved");
}

TEST_F(WindowLockTest, CloseNotebookAsksFirstAndSavesOnlyWithThePassword)
{
    const QString path = ChangedArticleOnScreen();
    const QString bodyBefore = BodyText();
    // The article is still unsaved at this point, so closing the notebook has something to ask
    // about.
    Lock().Lock();
    ASSERT_TRUE(Lock().IsLocked());
    auto* close = m_window->findChild<QAbstractButton*>("closeNotebookButton");
    MessageBox::takeShownTexts();

    // The password field is empty on this first try. The question is asked and answered Yes, but
    // without a password the window stays locked and keeps the text.
    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_TRUE(Lock().IsLocked()) << "saving needs the password";
    EXPECT_EQ(LockMessage(), "Type the notebook's password above to save the article.");

    // Typed without Return, so it is the close button, not an unlock, that uses the password.
    QTest::keyClicks(PasswordField(), "Pass word");
    // The answer set before was used up by the first click, so the second question needs its own.
    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(Lock().IsLocked());
    // One question for each click; the Yes from the refused try is not remembered.
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList({m_window->SaveQuestion(), m_window->SaveQuestion()}));
    EXPECT_EQ(StoredBodyText(path, "Pass word", "Saved title"), bodyBefore);
    EXPECT_TRUE(m_window->Session().Path().isEmpty());
    EXPECT_TRUE(IndexTitles().isEmpty());
}

TEST_F(WindowLockTest, CloseNotebookAnsweredNoLetsTheTypedTextGo)
{
    const QString path = ChangedArticleOnScreen();
    Lock().Lock();
    // No needs no password, because nothing is written; the field stays empty throughout.
    MessageBox::setNextAnswer(MessageBox::Answer::No);
    QTest::mouseClick(m_window->findChild<QAbstractButton*>("closeNotebookButton"), Qt::LeftButton);
    EXPECT_FALSE(Lock().IsLocked());
    // The file keeps the last saved body, while the window below has neither text, changed state
    // nor notebook.
    EXPECT_EQ(StoredBodyText(path, "Pass word", "Saved title"), "stored body");
    EXPECT_TRUE(BodyText().isEmpty());
    EXPECT_EQ(m_window->ArticleChanged(), 0);
    EXPECT_TRUE(m_window->Session().Path().isEmpty());
}

TEST_F(WindowLockTest, IdleTimeLocksAndWindowWithoutNotebookUnlocksWithEmptyPassword)
{
    TypeArticle("draft", "no notebook yet");
    // The signal is sent directly, so this covers only what the window does with it. When the
    // monitor sends it is tested separately below.
    emit Lock().idleMonitor().IdleTimeoutReached();
    ASSERT_TRUE(Lock().IsLocked());
    EXPECT_EQ(m_window->findChild<QLabel*>("lockedFileName")->text(), "No notebook open");
    // Types nothing and presses Return, which is enough when no notebook is open.
    TypeUnlockPassword("");
    EXPECT_FALSE(Lock().IsLocked());
    EXPECT_EQ(BodyText(), "no notebook yet");
    EXPECT_EQ(m_window->ArticleChanged(), 1);
}

TEST_F(WindowLockTest, NotebookWithoutPasswordSaysSoInTheCaption)
{
    CreateNotebook("open", "");
    EXPECT_EQ(ShownCaption(), "VOLRA QUILLSAFE - open.SP (no password)");
    // Creating a second notebook replaces the first in the window, so the caption must lose its
    // note as well as change its name.
    CreateNotebook("guarded", "Pass word");
    EXPECT_EQ(ShownCaption(), "VOLRA QUILLSAFE - guarded.SP");
}

TEST(IdleMonitorTest, ReportsOnceAfterTheTimeoutWithoutInput)
{
    using namespace std::chrono_literals;
    Clock::setTestTime(QDateTime(QDate(2025, 6, 1), QTime(12, 0)));
    // Moves the test clock only. The monitor notices the time when checkIdle is called, so each
    // step below is followed by that call.
    const auto passes = [](std::chrono::milliseconds time) { Clock::advanceTestTime(time.count()); };
    IdleMonitor monitor;
    int reports = 0;
    QObject::connect(&monitor, &IdleMonitor::IdleTimeoutReached, [&] { ++reports; });
    // The monitor is given a function that reads this variable by reference, so a later change
    // takes effect without another SetTimeout.
    std::chrono::minutes timeout = 10min;
    monitor.SetTimeout([&] { return timeout; });
    // Key and mouse events need a shown widget to go to; the monitor is not told about this one.
    QWidget input;
    input.show();

    passes(9min + 59s);
    monitor.checkIdle();
    EXPECT_EQ(reports, 0);
    // By the next check 19 min 58 s have passed since the start but only 9 min 59 s since this
    // key, so nothing is reported.
    QTest::keyClick(&input, Qt::Key_A); // input starts the count again
    passes(9min + 59s);
    monitor.checkIdle();
    EXPECT_EQ(reports, 0);
    // This second makes exactly 10 min, which already counts as reaching the timeout.
    passes(1s);
    monitor.checkIdle();
    EXPECT_EQ(reports, 1);
    passes(1h);
    monitor.checkIdle();
    EXPECT_EQ(reports, 1) << "once per stretch without input";

    // A mouse click ends the stretch just as a key does, so a further 10 min gives the second
    // report.
    QTest::mouseClick(&input, Qt::LeftButton);
    passes(10min);
    monitor.checkIdle();
    EXPECT_EQ(reports, 2);

    timeout = 0min;
    passes(24h);
    monitor.checkIdle();
    EXPECT_EQ(reports, 2) << "0 is never";
}

TEST_F(WindowLockTest, UnlockButtonBesideTheFieldUnlocks)
{
    CreateNotebook("button", "Pass word");
    Lock().Lock();
    ASSERT_TRUE(Lock().IsLocked());
    auto* unlock = m_window->findChild<QPushButton*>("unlockButton");
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->accessibleName(), "Unlock");
    // Centres are compared because the button and the field may differ in height.
    EXPECT_EQ(unlock->geometry().center().y(), PasswordField()->geometry().center().y()) << "beside the field";
    // One letter short of the password, so a matching beginning is not enough.
    QTest::keyClicks(PasswordField(), "Pass wor");
    QTest::mouseClick(unlock, Qt::LeftButton);
    EXPECT_EQ(LockMessage(), "Invalid Password.");
    // The whole password is typed again, not just the missing letter: the refused text has been
    // cleared from the field.
    QTest::keyClicks(PasswordField(), "Pass word");
    QTest::mouseClick(unlock, Qt::LeftButton);
    EXPECT_FALSE(Lock().IsLocked());
}
