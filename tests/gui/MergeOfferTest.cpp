// SPDX-License-Identifier: GPL-3.0-or-later
// Merging copies of the open notebook from the window: conflict copies on opening, and a copy chosen by hand.
#include "MainWindowFixture.h"

#include "merge/ConflictCopies.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/MessageBox.h"

#include <QFile>

namespace {

// Makes a second copy of a notebook that differs by one article, then checks what the window does
// with it. A notebook is created and filled through the window, and CopyWithArticle writes the
// copy with a core of its own, past the window. Two tests then restart the window and reopen the
// notebook, so that the copy beside it is found on opening; the third picks the copy through the
// merge command. Answers, file names and passwords are queued before the step that asks for them.
class MergeOffer : public MainWindowTest {
protected:
    // A copy of the notebook at `name` under `password`, with one more article.
    QString CopyWithArticle(const QString& notebook, const QString& name, const QString& password, const QString& title)
    {
        const QString copy = m_folders.path(name);
        // QFile::copy does not overwrite, so `name` must not exist yet in the test's folder.
        EXPECT_TRUE(QFile::copy(notebook, copy));
        NOTEBOOK_CORE core;
        // The notebook copied has to be under "pw": that password is written into this helper,
        // here and in the call below.
        core.m_currentPassword = "pw";
        if (password != "pw") {
            EXPECT_TRUE(core.ReencryptNotebook(copy, password, "pw"));
        }
        // Set after the re-encryption, so that the new article is saved under the password the
        // copy has by now.
        core.m_currentPassword = password;
        // The title goes into the RTF as it is, so it should hold no braces or backslashes.
        core.SaveArticleBody(copy, title, "{\\rtf1 " + title.toStdString() + "}");
        return copy;
    }
};

TEST_F(MergeOffer, OpeningANotebookWithConflictCopiesOffersToMergeThemWithCounts)
{
    const QString notebook = CreateNotebook("notes", "pw");
    SaveNewArticle("Here", "here");
    const QString copy = CopyWithArticle(notebook, "notes.sync-conflict-20260102-030405-ABCDEF7.SP", "pw", "There");
    RestartWindow();
    // Drops what was shown so far; the count of one below is then about this opening alone.
    MessageBox::takeShownTexts();

    // The offer comes up while OpenNotebook runs, so its answer has to wait in the queue already.
    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    OpenNotebook(notebook, "pw");
    const QStringList shown = MessageBox::takeShownTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("1 conflict copies")) << shown[0].toStdString();
    // The copy holds "Here" unchanged and "There" as new, which gives 1 added, 0 changed and 0
    // deleted.
    EXPECT_TRUE(shown[0].contains("Merging adds 1, changes 0 and deletes 0 articles, and adds 0 conflict copies"))
        << shown[0].toStdString();
    EXPECT_EQ(IndexTitles(), QStringList({"Here", "There"}));
    EXPECT_FALSE(QFile::exists(copy)) << "moved into the history";
    EXPECT_TRUE(ConflictCopies::Beside(notebook).copies.isEmpty());
}

TEST_F(MergeOffer, DecliningWritesNothing)
{
    const QString notebook = CreateNotebook("notes", "pw");
    SaveNewArticle("Here", "here");
    const QString copy = CopyWithArticle(notebook, "notes (conflicted copy 2026-01-02 030405).SP", "pw", "There");
    // Taken before the window restarts. Comparing the bytes catches any difference in the stored
    // notebook, not just a changed list of articles.
    const QByteArray before = [&] {
        QFile f(notebook);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    RestartWindow();
    MessageBox::setNextAnswer(MessageBox::Answer::No);
    OpenNotebook(notebook, "pw");
    EXPECT_EQ(IndexTitles(), QStringList({"Here"}));
    QFile after(notebook);
    after.open(QIODevice::ReadOnly);
    EXPECT_EQ(after.readAll(), before);
    EXPECT_TRUE(QFile::exists(copy));
}

TEST_F(MergeOffer, MergeAnotherNotebookUnderItsOwnPassword)
{
    const QString notebook = CreateNotebook("notes", "pw");
    SaveNewArticle("Here", "here");
    const QString other = CopyWithArticle(notebook, "laptop.SP", "other", "From the laptop");
    // The command asks for the file first and its password next; both are queued, along with the
    // Yes, before the trigger.
    FileDialog::setNextFileName(other);
    QueuePasswordEntry("other");
    MessageBox::takeShownTexts();
    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    Trigger(CommandId::MergeAnotherNotebook);
    EXPECT_EQ(IndexTitles(), QStringList({"Here", "From the laptop"}));
    // Read back from the file with "pw": the article that came from a notebook under "other" is
    // now stored under the password of the open one.
    EXPECT_EQ(StoredTitles(notebook, "pw"), QStringList({"Here", "From the laptop"})) << "under its own password";
    EXPECT_TRUE(QFile::exists(other)) << "a copy chosen by hand stays where it is";
}

} // namespace
