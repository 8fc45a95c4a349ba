// SPDX-License-Identifier: GPL-3.0-or-later
#include "FailingWrites.h"
#include "MainWindowFixture.h"

#include "core/Clock.h"
#include "recovery/RecoveryJournal.h"
#include "session/NotebookWriter.h"
#include "ui/lock/WindowLock.h"
#include "ui/platform/ClockTimer.h"
#include "ui/platform/MessageBox.h"

#include <QDir>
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
    void SetUp() override
    {
        MainWindowTest::SetUp();
        NotebookWriter::setAwaitEveryWrite(false);
        Clock::setTestTime(QDateTime(QDate(2026, 3, 14), QTime(10, 20, 30)));
        m_path = CreateNotebook("notes", "pw");
        NotebookWriter::holdWrites();
    }
    void TearDown() override
    {
        NotebookWriter::releaseWrites();
        if (m_window)
            m_window->Session().FinishWrites();
        NotebookWriter::setAwaitEveryWrite(true);
        MainWindowTest::TearDown();
    }
    void LetWritesEnd()
    {
        NotebookWriter::releaseWrites();
        m_window->Session().FinishWrites();
    }
    // A pause in typing: the keeper writes the journal.
    static void Pause()
    {
        Clock::advanceTestTime(5000);
        ClockTimer::fireDue();
    }
    // Saves the articles, each waited for, then holds the writes again.
    void SaveAtOnce(const QList<std::pair<QString, QString>>& articles)
    {
        NotebookWriter::releaseWrites();
        NotebookWriter::setAwaitEveryWrite(true);
        for (const auto& [title, body] : articles)
            SaveNewArticle(title, body);
        NotebookWriter::setAwaitEveryWrite(false);
        NotebookWriter::holdWrites();
    }
    QString SaveState() const { return m_window->findChild<QLabel*>("saveIndicator")->text(); }
    bool JournalKept() const { return RecoveryJournal::Exists(m_path); }
    QString Stored(const QString& title) const { return StoredBodyText(m_path, "pw", title); }

    QString m_path;
};

TEST_F(BackgroundSave, ASecondSaveWaitsForTheFirstAndTheyAreWrittenInOrder)
{
    SaveNewArticle("A", "one");
    EXPECT_EQ(SaveState(), "Saving…");
    EXPECT_EQ(BodyText(), "one") << "the article being saved keeps its text on screen";
    TypeText(BodyEdit(), " two");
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
    TypeText(BodyEdit(), " more");
    LetWritesEnd();
    EXPECT_EQ(Stored("A"), "one");
    EXPECT_EQ(BodyText(), "one more");
    EXPECT_TRUE(m_window->ArticleChanged());
    Pause();
    EXPECT_TRUE(JournalKept()) << "the next change goes to the journal";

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
        if (!m_window->isVisible()) {
            RestartWindow();
            OpenNotebook(m_path, "pw");
        }
        NotebookWriter::holdWrites();
        SaveNewArticle(c.name, "written whole");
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
    Pause();
    ASSERT_TRUE(JournalKept());
    Trigger(CommandId::SaveArticle);
    const int ok = 1; // beside "Save a copy with this change…"
    MessageBox::setNextChoice(ok);
    {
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

    Trigger(CommandId::SaveArticle);
    LetWritesEnd();
    EXPECT_EQ(Stored("A"), "precious") << "the next save writes it as a new article";
    EXPECT_FALSE(JournalKept());
}

TEST_F(BackgroundSave, ClicksReadTheKeptNotebookWhileASaveRuns)
{
    SaveAtOnce({{"A", "first"}, {"B", "second"}});
    ClickRow(1);
    TypeText(BodyEdit(), " changed");
    Trigger(CommandId::SaveArticle);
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
    ClickRow(0);
    {
        FailingWrites failing;
        LetWritesEnd();
    }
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
    EXPECT_EQ(IndexTitles(), QStringList());
    {
        FailingWrites failing;
        LetWritesEnd();
    }
    const QStringList shown = MessageBox::takeShownTexts();
    ASSERT_EQ(shown.size(), 2) << "the question, then the failure";
    EXPECT_TRUE(shown[1].contains(QDir::toNativeSeparators(m_path))) << shown[1].toStdString();
    EXPECT_EQ(IndexTitles(), QStringList({"A"}));
    EXPECT_EQ(StoredTitles(m_path, "pw"), QStringList({"A"}));
    EXPECT_EQ(SaveState(), "");
}
