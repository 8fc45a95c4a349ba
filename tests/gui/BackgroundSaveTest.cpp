// SPDX-License-Identifier: GPL-3.0-or-later
#include "FailingWrites.h"
#include "MainWindowFixture.h"

#include "core/Clock.h"
#include "history/GenerationKeeping.h"
#include "recovery/RecoveryJournal.h"
#include "session/NotebookWriter.h"
#include "ui/lock/WindowLock.h"
#include "ui/platform/ClockTimer.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

// The window's saves run on the session's writer. Each test holds the
// writes, acts while they wait, and lets them go on at the moment it
// chooses: no test waits for real time.
class BackgroundSave : public MainWindowTest {
protected:
    // The order matters: the base fixture first, then saves that no longer wait for their write,
    // then the notebook, and the hold last. A notebook made under the hold would have its own
    // writes stopped too.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        NotebookWriter::setAwaitEveryWrite(false);
        // A fixed time lets tests expect the exact text "Saved 10:20:30". Pause moves this clock
        // on, so a save made after a pause would show a later time.
        Clock::setTestTime(QDateTime(QDate(2026, 3, 14), QTime(10, 20, 30)));
        m_path = CreateNotebook("notes", "pw");
        NotebookWriter::holdWrites();
    }
    // The hold goes first, because FinishWrites waits for queued writes and a held one would never
    // end. The writer's settings are static and outlive the fixture, so waiting for every write is
    // switched back on for the tests that follow.
    void TearDown() override
    {
        NotebookWriter::releaseWrites();
        if (m_window)
            m_window->Session().FinishWrites();
        NotebookWriter::setAwaitEveryWrite(true);
        MainWindowTest::TearDown();
    }
    // Once this returns, the window has also taken in the results, so tests check the editor and
    // the index straight away. The hold stays off afterwards: a later save in the same test runs
    // freely unless holdWrites is called again.
    void LetWritesEnd()
    {
        NotebookWriter::releaseWrites();
        m_window->Session().FinishWrites();
    }
    // A text file to import: its article is titled after it.
    QString NoteFile(const QString& title, const QByteArray& text) const
    {
        // The text is flushed when the QFile closes at the end of the function, so the import
        // finds the whole file.
        QFile file(m_folders.path(title + ".txt"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }
    // Import… of the TOOLS menu, of one file.
    void ImportFile(const QString& file)
    {
        // The dialog filler and the file name must be queued before the trigger, since the command
        // asks for both while it runs.
        ModalDialog::setNextFiller([](QDialog& dialog) { FillDialog(dialog, {}); });
        FileDialog::setNextFileName(file);
        Trigger(CommandId::Import);
    }
    // A pause in typing: the keeper writes the journal.
    static void Pause()
    {
        // Moving the clock fires nothing by itself; fireDue then runs the timers that have become
        // due. In the opposite order the keeper's timer would not be due yet.
        Clock::advanceTestTime(5000);
        ClockTimer::fireDue();
    }
    // Saves the articles, each waited for, then holds the writes again.
    void SaveAtOnce(const QList<std::pair<QString, QString>>& articles)
    {
        // Both switches are turned in a fixed order. The hold ends before saves start to wait, and
        // waiting ends before the hold returns; a save that waits for a held write would block the
        // test.
        NotebookWriter::releaseWrites();
        NotebookWriter::setAwaitEveryWrite(true);
        for (const auto& [title, body] : articles)
            SaveNewArticle(title, body);
        NotebookWriter::setAwaitEveryWrite(false);
        NotebookWriter::holdWrites();
    }
    // Reads "Saving…" while a write is pending, "Saved" with the time after it succeeds, and
    // nothing after it fails.
    QString SaveState() const { return m_window->findChild<QLabel*>("saveIndicator")->text(); }
    bool JournalKept() const { return RecoveryJournal::Exists(m_path); }
    // Reads the file and not the window, and with the password "pw", so a test that changes the
    // password has to call StoredBodyText itself.
    QString Stored(const QString& title) const { return StoredBodyText(m_path, "pw", title); }

    // JournalKept and Stored follow this path, so a test that moves to another notebook must
    // assign it again.
    QString m_path;
};

TEST_F(BackgroundSave, ASecondSaveWaitsForTheFirstAndTheyAreWrittenInOrder)
{
    // With waiting off and the writes held, this returns as soon as the save is queued; the file
    // still has no article.
    SaveNewArticle("A", "one");
    EXPECT_EQ(SaveState(), "Saving…");
    EXPECT_EQ(BodyText(), "one") << "the article being saved keeps its text on screen";
    TypeText(BodyEdit(), " two");
    // Asked for before the first save has written anything. It must still count as the same
    // article: treated as new, it would give two articles titled "A" or raise a question.
    Trigger(CommandId::SaveArticle);
    EXPECT_EQ(StoredTitles(m_path, "pw"), QStringList()) << "nothing written while the writes wait";
    EXPECT_EQ(SaveState(), "Saving…");

    LetWritesEnd();
    EXPECT_EQ(StoredTitles(m_path, "pw"), QStringList({"A"})) << "the second replaced what the first appended";
    EXPECT_EQ(Stored("A"), "one two");
    EXPECT_EQ(IndexTitles(), QStringList({"A"}));
    EXPECT_FALSE(m_window->ArticleChanged());
    EXPECT_EQ(SaveState(), "Saved 10:20:30");
    EXPECT_FALSE(JournalKept());
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList()) << "no question: the same article, saved twice";
}

TEST_F(BackgroundSave, TypingDuringASaveIsTheNextChangeNeitherSavedNorLost)
{
    SaveNewArticle("A", "one");
    // The queued save carries the body as it was when asked for. The file therefore gets "one"
    // while the editor holds "one more", and the difference has to remain marked as a change.
    TypeText(BodyEdit(), " more");
    LetWritesEnd();
    EXPECT_EQ(Stored("A"), "one");
    EXPECT_EQ(BodyText(), "one more");
    EXPECT_TRUE(m_window->ArticleChanged());
    Pause();
    EXPECT_TRUE(JournalKept()) << "the next change goes to the journal";

    // The first LetWritesEnd has already lifted the hold, so here only the waiting part of the
    // second call matters.
    Trigger(CommandId::SaveArticle);
    LetWritesEnd();
    EXPECT_EQ(Stored("A"), "one more");
    EXPECT_FALSE(m_window->ArticleChanged());
    EXPECT_FALSE(JournalKept());
}

TEST_F(BackgroundSave, ExitAndLockWaitForTheRunningWriteAndNeverCutIt)
{
    const struct {
        const char* name;
        CommandId command;
        std::function<bool(VOLRA_NOTEBOOK_MAIN_WINDOW&)> done;
    } cases[] = {
        {"exit", CommandId::Exit, [](VOLRA_NOTEBOOK_MAIN_WINDOW& window) { return !window.isVisible(); }},
        {"lock", CommandId::Lock, [](VOLRA_NOTEBOOK_MAIN_WINDOW& window) { return window.Lock().IsLocked(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The exit case closes the window, so the lock case needs a new one with the notebook
        // opened again.
        if (!m_window->isVisible()) {
            RestartWindow();
            OpenNotebook(m_path, "pw");
            m_window->Session().FinishWrites(); // the load
        }
        // On the first pass this repeats the hold from SetUp. On the second it is needed, because
        // the first case let the writes go.
        NotebookWriter::holdWrites();
        SaveNewArticle(c.name, "written whole");
        // The hold ends only at the moment something waits for the writer. The write is thus still
        // unfinished when the command starts, and waitedFor proves that the command waited instead
        // of finding the work already done.
        NotebookWriter::releaseWritesWhenWaitedFor();
        Trigger(c.command);
        EXPECT_TRUE(NotebookWriter::waitedFor());
        EXPECT_TRUE(c.done(*m_window));
        EXPECT_EQ(Stored(c.name), "written whole");
        EXPECT_EQ(MessageBox::takeShownTexts(), QStringList()) << "no save question: the article was saved";
    }
}

TEST_F(BackgroundSave, ASaveThatFailsInTheBackgroundKeepsTheTextAndTheJournal)
{
    Trigger(CommandId::NewArticle);
    TypeArticle("A", "precious");
    // The journal must exist before the save, or finding it after the failure would not show that
    // the failed save left it alone.
    Pause();
    ASSERT_TRUE(JournalKept());
    Trigger(CommandId::SaveArticle);
    const int ok = 1; // beside "Save a copy with this change…"
    // Queued before the writes end, because the failure is reported while LetWritesEnd waits.
    MessageBox::setNextChoice(ok);
    {
        // The block limits the failure to this one write; the save at the end of the test must
        // succeed on the same path.
        FailingWrites failing;
        LetWritesEnd();
    }
    const QStringList shown = MessageBox::takeShownTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QDir::toNativeSeparators(m_path))) << shown[0].toStdString();
    EXPECT_EQ(TitleEdit()->toPlainText(), "A");
    EXPECT_EQ(BodyText(), "precious");
    EXPECT_TRUE(m_window->ArticleChanged());
    EXPECT_TRUE(JournalKept());
    EXPECT_EQ(SaveState(), "");
    EXPECT_EQ(StoredTitles(m_path, "pw"), QStringList());

    // The failed save left nothing in the file, so this one has to append the article, not replace
    // a stored one.
    Trigger(CommandId::SaveArticle);
    LetWritesEnd();
    EXPECT_EQ(Stored("A"), "precious") << "the next save writes it as a new article";
    EXPECT_FALSE(JournalKept());
}

TEST_F(BackgroundSave, ClicksReadTheKeptNotebookWhileASaveRuns)
{
    // Both articles must be in the file before the test begins, so that row 0 is A, row 1 is B and
    // only the change to B is pending.
    SaveAtOnce({{"A", "first"}, {"B", "second"}});
    ClickRow(1);
    TypeText(BodyEdit(), " changed");
    Trigger(CommandId::SaveArticle);
    // Leaves B while its save is still held. A is shown without waiting for the writer, and no
    // save question appears, since B's text is already on its way.
    ClickRow(0);
    EXPECT_EQ(TitleEdit()->toPlainText(), "A");
    EXPECT_EQ(BodyText(), "first");

    LetWritesEnd();
    EXPECT_EQ(Stored("B"), "second changed");
    EXPECT_EQ(TitleEdit()->toPlainText(), "A") << "the article shown meanwhile stays";
    EXPECT_FALSE(m_window->ArticleChanged());
    EXPECT_FALSE(JournalKept());
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList());
}

TEST_F(BackgroundSave, AFailedSaveOfAnArticleNoLongerShownComesBackAsChanged)
{
    SaveAtOnce({{"A", "first"}});
    Trigger(CommandId::NewArticle);
    TypeArticle("B", "not lost");
    Pause();
    Trigger(CommandId::SaveArticle);
    // B's text is now out of the editor and not in the file. When its write fails, the window must
    // put B back in place of A, marked as changed.
    ClickRow(0);
    {
        FailingWrites failing;
        LetWritesEnd();
    }
    // The single message is the failure; moving to A raised no question.
    EXPECT_EQ(MessageBox::takeShownTexts().size(), 1);
    EXPECT_EQ(TitleEdit()->toPlainText(), "B");
    EXPECT_EQ(BodyText(), "not lost");
    EXPECT_TRUE(m_window->ArticleChanged());
    EXPECT_TRUE(JournalKept());
}

// A delete runs on the writer too: the row leaves the index at once, the
// window goes on serving clicks from the kept notebook, and the file loses
// the article when the write ends; then Ctrl+Z brings it back.
TEST_F(BackgroundSave, DeleteRunsOnTheWriterWhileTheWindowGoesOn)
{
    SaveAtOnce({{"A", "first"}, {"B", "second"}});
    ClickRow(0);
    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    QTest::keyClick(IndexList(), Qt::Key_Delete);
    EXPECT_EQ(IndexTitles(), QStringList({"B"}));
    EXPECT_EQ(SaveState(), "Saving…");
    EXPECT_EQ(StoredTitles(m_path, "pw"), QStringList({"A", "B"})) << "nothing written while the writes wait";
    // With A's row gone, row 0 is B, although the file still lists A first.
    ClickRow(0);
    EXPECT_EQ(BodyText(), "second") << "clicks are served while the delete waits";

    LetWritesEnd();
    EXPECT_EQ(StoredTitles(m_path, "pw"), QStringList({"B"}));
    EXPECT_EQ(IndexTitles(), QStringList({"B"}));
    EXPECT_EQ(BodyText(), "second") << "the article shown meanwhile stays";
    EXPECT_EQ(SaveState(), "Saved 10:20:30");
    EXPECT_EQ(m_window->statusBar()->currentMessage(), "Deleted \u201CA\u201D. Undo: TOOLS > Article History.");
    MessageBox::takeShownTexts();

    IndexList()->setFocus();
    QTest::keyClick(IndexList(), Qt::Key_Z, Qt::ControlModifier);
    // Read straight after the key press: the hold is off, and the undo is expected to have reached
    // the file by then. A comes back at the end, so the order is B, A and not the original A, B.
    EXPECT_EQ(StoredTitles(m_path, "pw"), QStringList({"B", "A"}));
    EXPECT_EQ(BodyText(), "first");
}

// A delete the file refuses loses nothing: the row comes back and the failure is told.
TEST_F(BackgroundSave, AFailedDeleteBringsTheRowBack)
{
    SaveAtOnce({{"A", "first"}});
    ClickRow(0);
    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    Trigger(CommandId::DeleteSelectedArticle);
    // The row goes before the write is tried, which is why a failure has to bring it back.
    EXPECT_EQ(IndexTitles(), QStringList());
    {
        FailingWrites failing;
        LetWritesEnd();
    }
    const QStringList shown = MessageBox::takeShownTexts();
    // The answered question is recorded along with the failure, so the failure is at index 1.
    // Stopping on a wrong count keeps that index valid.
    ASSERT_EQ(shown.size(), 2) << "the question, then the failure";
    EXPECT_TRUE(shown[1].contains(QDir::toNativeSeparators(m_path))) << shown[1].toStdString();
    EXPECT_EQ(IndexTitles(), QStringList({"A"}));
    EXPECT_EQ(StoredTitles(m_path, "pw"), QStringList({"A"}));
    EXPECT_EQ(SaveState(), "");
}

// Restore, import, merge and the password change run on the writer like a
// save: asked for while a save is held, each waits behind it, writes nothing
// until it ended, and is then written after it; the status bar says so.
TEST_F(BackgroundSave, EveryWindowWriteWaitsBehindTheRunningSaveAndIsWrittenAfterIt)
{
    GenerationKeeping::Install(); // the deleted article to restore is kept there
    const QString laptop = m_folders.path("laptop.SP");
    const struct {
        const char* name;
        std::function<void()> prepare; // before the save is held
        std::function<void()> ask;     // while it is held
        QString password;              // the notebook's afterwards
        QStringList titles;            // stored afterwards
    } cases[] = {
        {"restore",
         [&] {
             // The save and the delete must both be finished before the hold, so that the deleted
             // article is there to restore. Waiting is then switched off again, or the save of
             // "Held" would block.
             NotebookWriter::setAwaitEveryWrite(true);
             SaveNewArticle("Gone", "deleted words");
             ClickRow(0);
             MessageBox::setNextAnswer(MessageBox::Answer::Yes);
             Trigger(CommandId::DeleteSelectedArticle);
             NotebookWriter::setAwaitEveryWrite(false);
         },
         [&] {
             IndexList()->clearSelection();
             Trigger(CommandId::NewArticle);
             // The click is queued for the history dialog before the command opens it.
             ModalDialog::setNextFiller([](QDialog& dialog) {
                 QTest::mouseClick(dialog.findChild<QPushButton*>("restoreButton"), Qt::LeftButton);
             });
             Trigger(CommandId::ArticleHistory);
         },
         "pw",
         {"Held", "Gone"}},
        {"import", [] {}, [&] { ImportFile(NoteFile("Imported", "imported words")); }, "pw", {"Held", "Imported"}},
        {"merge",
         [&] {
             // The copy is taken before "Held" is saved, so the two notebooks differ by one
             // article on each side. The core then writes to the copy directly, without going
             // through the window.
             ASSERT_TRUE(QFile::copy(m_path, laptop));
             NOTEBOOK_CORE core;
             core.m_currentPassword = "pw";
             core.SaveArticleBody(laptop, "From the laptop", "{\\rtf1 laptop}");
         },
         [&] {
             FileDialog::setNextFileName(laptop);
             MessageBox::setNextAnswer(MessageBox::Answer::Yes);
             Trigger(CommandId::MergeAnotherNotebook);
         },
         "pw",
         {"Held", "From the laptop"}},
        {"password change",
         [] {},
         [&] {
             QueuePasswordRenewal("pw", "new");
             Trigger(CommandId::PasswordSetting);
         },
         "new",
         {"Held"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Creating the notebook and preparing the case need a running writer; on the first pass
        // this ends the hold from SetUp.
        NotebookWriter::releaseWrites();
        // Each case gets its own notebook, so the titles stored by one case cannot appear in the
        // next.
        m_path = CreateNotebook(c.name, "pw");
        c.prepare();
        NotebookWriter::holdWrites();
        const QStringList before = StoredTitles(m_path, "pw");
        SaveNewArticle("Held", "held");
        c.ask();
        // In the password case this also shows that the old password still opens the file, as the
        // change has not been written.
        EXPECT_EQ(StoredTitles(m_path, "pw"), before) << "nothing written while the writes wait";
        EXPECT_EQ(SaveState(), "Saving…");

        LetWritesEnd();
        // The order of the titles shows the order of the writes. For the import, "Held" comes
        // before "Imported" because the save was appended first.
        EXPECT_EQ(StoredTitles(m_path, c.password), c.titles);
        EXPECT_EQ(m_window->Session().Password(), c.password);
        EXPECT_EQ(IndexTitles(), c.titles);
        EXPECT_EQ(SaveState(), "Saved 10:20:30");
        // Some cases show questions or reports, so an empty list cannot be expected. A write
        // failure names the notebook's path, and that is what is looked for.
        for (const QString& shown : MessageBox::takeShownTexts())
            EXPECT_FALSE(shown.contains(QDir::toNativeSeparators(m_path))) << "no failure: " << shown.toStdString();
    }
    GenerationKeeping::Uninstall();
}

// The window stays with the user while an import waits: what is typed
// meanwhile is neither lost nor saved when the import ends.
TEST_F(BackgroundSave, TypingDuringAnImportIsKept)
{
    ImportFile(NoteFile("Imported", "imported words"));
    // The import is still held here, so the new article is begun in a window whose index is about
    // to change. The import's end must refresh the index without touching the editor.
    Trigger(CommandId::NewArticle);
    TypeArticle("Mine", "typed meanwhile");
    EXPECT_EQ(StoredTitles(m_path, "pw"), QStringList());

    LetWritesEnd();
    EXPECT_EQ(StoredTitles(m_path, "pw"), QStringList({"Imported"}));
    EXPECT_EQ(IndexTitles(), QStringList({"Imported"}));
    EXPECT_EQ(TitleEdit()->toPlainText(), "Mine");
    EXPECT_EQ(BodyText(), "typed meanwhile");
    EXPECT_TRUE(m_window->ArticleChanged());
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList({"1 article imported."}));
}

// The lock waits for a password change that runs and never cuts it: the
// notebook is under the new password whole.
TEST_F(BackgroundSave, TheLockWaitsForARunningPasswordChange)
{
    SaveAtOnce({{"A", "first"}, {"B", "second"}});
    QueuePasswordRenewal("pw", "new");
    Trigger(CommandId::PasswordSetting);
    EXPECT_EQ(SaveState(), "Saving…");
    // The lock itself sets the write going, so the password change is unfinished when the lock is
    // asked for.
    NotebookWriter::releaseWritesWhenWaitedFor();
    Trigger(CommandId::Lock);
    EXPECT_TRUE(NotebookWriter::waitedFor());
    EXPECT_TRUE(m_window->Lock().IsLocked());
    // Reading with "new" finds both titles, and the body of B, the last article, is checked as
    // well: a change cut short could leave later articles under the old password.
    EXPECT_EQ(StoredTitles(m_path, "new"), QStringList({"A", "B"}));
    EXPECT_EQ(StoredBodyText(m_path, "new", "B"), "second");
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList());
}
