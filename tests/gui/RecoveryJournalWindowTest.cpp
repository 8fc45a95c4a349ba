// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"
#include <QLabel>
#include <QFileInfo>
#include <QDialog>
#include "ui/platform/ModalDialog.h"

#include "core/Clock.h"
#include "recovery/RecoveryJournal.h"
#include "support/DiskSearch.h"
#include "ui/lock/WindowLock.h"
#include "ui/platform/ClockTimer.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSessionManager>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// Unlikely to stand in any file by chance, in any form.
const QString kSecretWord = QStringLiteral("Quokkafinch7Marzipan");
// The values are button numbers for the offer with all three buttons; with fewer buttons the same
// number means another answer.
enum OfferChoice { Restore, KeepBoth, Discard };

// Plays out the life of a recovery journal around one notebook with the article "Groceries". The
// helpers build on each other: ChangeGroceriesAndKeep types and waits until the journal exists,
// ChangeGroceriesAndCrash then replaces the window without saving, and OpenAnswering opens the
// notebook again and answers the offer.
class RecoveryJournalWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The fixed time appears in messages and titles as 16:58. A pause adds 5 seconds, so up to
        // nine pauses (16:58:55) stay within that minute.
        Clock::setTestTime(QDateTime(QDate(2026, 12, 17), QTime(16, 58, 10)));
        notebook = CreateNotebook("diary", "pw");
        SaveNewArticle("Groceries", "milk");
    }

    // The pause after typing that the journal waits for.
    static void Pause()
    {
        // Timers follow the test clock, so no real time passes; they must be fired by hand after
        // the clock has moved.
        Clock::advanceTestTime(5000);
        ClockTimer::fireDue();
    }

    bool Kept() const { return RecoveryJournal::Exists(notebook); }

    void ShowGroceries()
    {
        // Clearing first makes the click a new selection even if row 0 was already selected.
        IndexList()->clearSelection();
        ClickRow(0);
        ASSERT_EQ(TitleEdit()->toPlainText(), "Groceries");
    }

    // Opens the notebook under `password`, answering the password questions that follow with `more`.
    void OpenWithPasswords(const QString& password, const std::function<void()>& more)
    {
        MessageBox::takeShownTexts();
        FileDialog::setNextFileName(notebook);
        QueuePasswordEntry(password);
        // Runs after the notebook's own password is queued and before the command, so its answers
        // meet the questions that come second.
        more();
        Trigger(CommandId::OpenFile);
    }

    // Groceries changed on screen and kept after the pause.
    void ChangeGroceriesAndKeep(const QString& added)
    {
        ShowGroceries();
        BodyEdit()->moveCursor(QTextCursor::End);
        TypeText(BodyEdit(), added);
        Pause();
        // Makes sure a journal was there, so that a later check for its absence means something.
        ASSERT_TRUE(Kept());
    }

    // Then the window gone without a word, as a kill or a crash leaves it; a
    // new window opens the notebook.
    void ChangeGroceriesAndCrash(const QString& added)
    {
        ChangeGroceriesAndKeep(added);
        RestartWindow();
    }

    void OpenAnswering(OfferChoice choice, const QString& password = "pw")
    {
        MessageBox::takeShownTexts();
        // Set before opening, because the offer appears while the notebook is being opened.
        // Earlier messages are dropped so that tests see only those of this opening.
        MessageBox::setNextChoice(choice);
        OpenNotebook(notebook, password);
    }

    QString notebook;
};

} // namespace

TEST_F(RecoveryJournalWindow, TypedTextIsOnDiskOnlyEncipheredAndComesBackWhole)
{
    Trigger(CommandId::NewArticle);
    TypeArticle("Plans", "the word " + kSecretWord);
    Pause();
    ASSERT_TRUE(Kept());
    // Searches the test's whole folder for the word's plain bytes. This counts only because the
    // journal is known to exist by now.
    EXPECT_EQ(FilesHolding(m_folders.root(), kSecretWord.toUtf8()), QStringList());

    RestartWindow();
    OpenAnswering(Restore);
    EXPECT_EQ(MessageBox::takeShownTexts(),
              QStringList{"Text you had not saved in \u201CPlans\u201D (changed at 16:58) was recovered."});
    EXPECT_EQ(TitleEdit()->toPlainText(), "Plans");
    EXPECT_EQ(BodyText(), "the word " + kSecretWord);
    EXPECT_TRUE(m_window->ArticleChanged()) << "shown as changed, nothing written yet";
    // Restoring only fills the screen: the notebook still lacks "Plans", and the journal stays
    // until the save below, so a second crash would lose nothing.
    EXPECT_EQ(StoredTitles(notebook, "pw"), QStringList{"Groceries"});
    EXPECT_TRUE(Kept());

    Trigger(CommandId::SaveArticle);
    EXPECT_EQ(StoredBodyText(notebook, "pw", "Plans"), "the word " + kSecretWord);
    EXPECT_FALSE(Kept());
}

TEST_F(RecoveryJournalWindow, RestoreKeepBothAndDiscardDoWhatTheySay)
{
    struct Case {
        OfferChoice choice;
        QStringList titles; // stored after the answer
        QString groceries;  // the stored article's text after the answer
        QString onScreen;   // the body editor's text
        bool keptAfterwards;
    };
    // Order matters: each case expects to start with "Groceries" alone, holding "milk". Discard
    // leaves it so, Restore is put back at the end of its round, and KeepBoth adds a second
    // article and therefore comes last.
    const Case cases[] = {
        {Discard, {"Groceries"}, "milk", "", false},
        {Restore, {"Groceries"}, "milk", "milk and eggs", true},
        {KeepBoth, {"Groceries", "Groceries (recovered 16:58)"}, "milk", "", false},
    };
    for (const Case& c : cases) {
        // "milk" on disk becomes "milk and eggs" in the journal only.
        ChangeGroceriesAndCrash(" and eggs");
        OpenAnswering(c.choice);
        EXPECT_EQ(StoredTitles(notebook, "pw"), c.titles) << c.choice;
        EXPECT_EQ(StoredBodyText(notebook, "pw", "Groceries"), c.groceries) << c.choice;
        EXPECT_EQ(BodyText(), c.onScreen) << c.choice;
        EXPECT_EQ(Kept(), c.keptAfterwards) << c.choice;
        if (c.choice == KeepBoth) {
            EXPECT_EQ(StoredBodyText(notebook, "pw", "Groceries (recovered 16:58)"), "milk and eggs");
        }
        if (c.choice == Restore) {
            Trigger(CommandId::SaveArticle); // replaces the article it was opened from, no question
            EXPECT_EQ(StoredBodyText(notebook, "pw", "Groceries"), "milk and eggs");
            ASSERT_EQ(StoredTitles(notebook, "pw"), QStringList{"Groceries"});
            // Puts "milk" back for the next case; selecting everything first makes the typing
            // replace the text.
            ShowGroceries();
            BodyEdit()->selectAll();
            TypeText(BodyEdit(), "milk");
            Trigger(CommandId::SaveArticle);
        }
    }
}

TEST_F(RecoveryJournalWindow, AStoredArticleChangedElsewhereIsNotReplacedByRestore)
{
    ChangeGroceriesAndCrash(" and eggs");
    // A second core writes to the file behind the window's back. The stored text is now "bread",
    // no longer the "milk" that the recovered change was based on.
    NOTEBOOK_CORE other;
    other.m_currentPassword = "pw";
    other.SaveArticleBody(notebook, "Groceries", "{\\rtf1 bread}");

    OpenAnswering(static_cast<OfferChoice>(0)); // the first button: Keep both, Restore is not offered
    EXPECT_EQ(StoredBodyText(notebook, "pw", "Groceries"), "bread");
    EXPECT_EQ(StoredBodyText(notebook, "pw", "Groceries (recovered 16:58)"), "milk and eggs");
    EXPECT_FALSE(Kept());
}

TEST_F(RecoveryJournalWindow, TextKeptUnderTheOldPasswordAsksForItOnce)
{
    ChangeGroceriesAndCrash(" and eggs");
    NOTEBOOK_CORE other;
    // The new password comes before the old one. Only the notebook is enciphered anew, so the
    // journal still needs "pw".
    ASSERT_TRUE(other.ReencryptNotebook(notebook, "new", "pw"));

    MessageBox::setNextChoice(Restore);
    QString named;
    OpenWithPasswords("new", [&named] { // the journal's own, after the notebook's
        // The label is read inside the filler, while the dialog exists, and kept in a variable
        // that outlives it.
        ModalDialog::setNextFiller([&named](QDialog& dialog) {
            named = dialog.findChild<QLabel*>("notebookName")->text();
            FillDialog(dialog, {{{"passwordEdit", "pw"}}});
        });
    });
    EXPECT_EQ(named, "Notebook: " + QFileInfo(notebook).fileName()) << "the notebook, not the journal's file";
    EXPECT_EQ(TitleEdit()->toPlainText(), "Groceries");
    EXPECT_EQ(BodyText(), "milk and eggs");
    Trigger(CommandId::SaveArticle);
    EXPECT_EQ(StoredBodyText(notebook, "new", "Groceries"), "milk and eggs");
    EXPECT_FALSE(Kept());

    // This journal is written by a window that opened the notebook with "new", so after the next
    // change of password it is "new" that would open it.
    ChangeGroceriesAndCrash(" and tea");
    ASSERT_TRUE(other.ReencryptNotebook(notebook, "newer", "new"));
    // The notebook's password is given, but the question for the journal's is cancelled.
    OpenWithPasswords("newer", [] { QueueDialogCancel(); });
    const QStringList told = MessageBox::takeShownTexts();
    // ASSERT, because the next line reads the second message.
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[1].contains(RecoveryJournal::PathFor(notebook) + ".other-password-")) << told[1].toStdString();
    EXPECT_FALSE(Kept()) << "set aside, not offered again";
    EXPECT_TRUE(BodyText().isEmpty());
}

TEST_F(RecoveryJournalWindow, ADamagedJournalIsSetAsideAndNamed)
{
    ChangeGroceriesAndCrash(" and eggs");
    QFile journal(RecoveryJournal::PathFor(notebook));
    // Truncating leaves just the 16 bytes written below, nothing of the real journal. The file is
    // closed before the notebook opens, so they are on disk by then.
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly | QIODevice::Truncate));
    journal.write("0123456789abcdef");
    journal.close();

    MessageBox::takeShownTexts();
    // No choice is set, as a journal that cannot be read leads to a message and not to an offer.
    OpenNotebook(notebook, "pw");
    const QStringList told = MessageBox::takeShownTexts();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(RecoveryJournal::PathFor(notebook) + ".damaged-")) << told[0].toStdString();
    EXPECT_FALSE(Kept());
    EXPECT_EQ(IndexTitles(), QStringList{"Groceries"}) << "the notebook opens as usual";
}

// Three ways to end a journal, each starting from one that surely exists. The stored text goes
// from "milk" to "milkx" with the save; "y" is refused and "z" is undone, so it stays "milkx".
TEST_F(RecoveryJournalWindow, TheJournalGoesOnSaveOnNoAndOnUndoToTheStoredText)
{
    ChangeGroceriesAndKeep("x");
    Trigger(CommandId::SaveArticle);
    EXPECT_FALSE(Kept()) << "after a save";

    ChangeGroceriesAndKeep("y");
    // Answers the save question that NewArticle raises for the changed article.
    MessageBox::setNextAnswer(MessageBox::Answer::No);
    Trigger(CommandId::NewArticle);
    EXPECT_FALSE(Kept()) << "after No to the save question";

    ChangeGroceriesAndKeep("z");
    QTest::keyClick(BodyEdit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(BodyText(), StoredBodyText(notebook, "pw", "Groceries"));
    EXPECT_FALSE(Kept()) << "after undoing back to the stored text";
    // Lets a timer still pending from the typing come due, which would write the journal again.
    Pause();
    EXPECT_FALSE(Kept()) << "and not written again";
}

TEST_F(RecoveryJournalWindow, KeptAtOnceOnLockFocusLossAndSessionEnd)
{
    struct Case {
        const char* when;
        std::function<void()> act;
    };
    // The desktop's session manager cannot be made outside Qt; the keeper never looks at it.
    alignas(QSessionManager) static std::byte storage[sizeof(QSessionManager)];
    const Case cases[] = {
        {"lock", [&] { m_window->Lock().Lock(); }},
        {"focus loss",
         [&] {
             // Sent straight to the window, so the test does not depend on a window manager to
             // move the focus.
             QEvent deactivate(QEvent::WindowDeactivate);
             QCoreApplication::sendEvent(m_window.get(), &deactivate);
         }},
        {"session end", [&] { emit qGuiApp->commitDataRequest(*reinterpret_cast<QSessionManager*>(storage)); }},
    };
    for (const Case& c : cases) {
        ShowGroceries();
        TypeText(BodyEdit(), "now");
        // The test clock stands still after the typing, so a journal found after act() comes from
        // the event and not from the pause.
        ASSERT_FALSE(Kept()) << c.when << ": not before the pause";
        c.act();
        EXPECT_TRUE(Kept()) << c.when;
        // A new window and Discard bring back the stored text without a journal, and without the
        // lock of the first case, so the next round starts afresh.
        RestartWindow();
        OpenAnswering(Discard);
    }
}

TEST_F(RecoveryJournalWindow, AJournalThatCannotBeWrittenIsSaidInTheStatusBar)
{
    const QString state = m_folders.root() + "/home/.local/state";
    ASSERT_TRUE(QDir().mkpath(state));
    // A plain file takes the folder's name, so nothing can be created beneath it. Unlike removed
    // permissions, this also stops a user with full rights.
    m_folders.file("home/.local/state/quillsafe", "a file where the folder belongs");
    ShowGroceries();
    TypeText(BodyEdit(), "x");
    Pause();
    EXPECT_FALSE(Kept());
    // Only the start is compared, since the reason that follows may differ between systems.
    EXPECT_TRUE(m_window->statusBar()->currentMessage().startsWith("The unsaved text could not be kept for recovery: "))
        << m_window->statusBar()->currentMessage().toStdString();
    EXPECT_TRUE(m_window->ArticleChanged()) << "the article stays on screen, changed";
}
