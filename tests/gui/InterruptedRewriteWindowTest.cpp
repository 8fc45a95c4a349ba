// SPDX-License-Identifier: GPL-3.0-or-later
// What the window says about a notebook whose rewrite in place was cut off,
// and about a save whose version the history could not keep.
#include "MainWindowFixture.h"

#include "history/GenerationKeeping.h"
#include "history/GenerationStore.h"
#include "storage/HistoryFolder.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStatusBar>

namespace {

// Builds on disk what a killed rewrite leaves behind, opens the notebook through the window and
// checks both answers to the question that follows. LeaveTornNotebook must come before Open, and
// the answer must be queued before Open too, since the question appears during opening. The last
// test needs none of this: it makes the history folder unusable and checks that a save still
// succeeds.
void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class InterruptedRewriteWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Installed on top of the finished base set-up and taken off before the base is torn down.
        GenerationKeeping::Install();
    }
    void TearDown() override
    {
        GenerationKeeping::Uninstall();
        MainWindowTest::TearDown();
    }

    // The notebook as a kill in the middle of its rewrite in place leaves it.
    void LeaveTornNotebook()
    {
        NOTEBOOK_CORE core;
        core.CreateNotebook(notebook);
        core.SaveArticleBody(notebook, "A", "{\\rtf1 one}");
        QFile file(notebook);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Taken before the second write, so the copy holds one article while the notebook goes on
        // to hold two.
        const QByteArray before = file.readAll();
        // The second "A" makes the two files easy to tell apart: the index shows one "A" after the
        // copy is put back, and two when it is not.
        core.AppendArticles(notebook, {{"A", "{\\rtf1 two}"}});
        copy = core.m_workingFolder + "notes.before-write-20261201101010-4242.SP";
        Put(copy, before);
        mark = core.m_workingFolder + NotebookKeyName(notebook) + ".rewriting";
        // The mark holds only the copy's file name, without its folder, and must name the same
        // file as the path above.
        Put(mark, "notes.before-write-20261201101010-4242.SP\n");
    }

    void Open()
    {
        // Drops messages from earlier steps, so that the first one read afterwards belongs to this
        // opening.
        MessageBox::takeShownTexts();
        FileDialog::setNextFileName(notebook);
        Trigger(CommandId::OpenFile);
    }

    QString notebook = m_folders.path("notes.SP");
    QString copy;
    QString mark;
};

} // namespace

TEST_F(InterruptedRewriteWindow, OpeningSaysSoFirstAndPutsTheCopyBackWhenAsked)
{
    LeaveTornNotebook();
    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    Open();
    const QStringList shown = MessageBox::takeShownTexts();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown[0].startsWith(notebook + " was being rewritten in place")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(copy)) << "names the copy";
    EXPECT_EQ(IndexTitles(), QStringList{"A"});
    EXPECT_EQ(StoredBodyText(notebook, {}, "A"), "one");
    // Once the copy is back in place, neither file may remain, or the next opening would find the
    // mark again.
    EXPECT_FALSE(QFile::exists(mark) || QFile::exists(copy));
}

TEST_F(InterruptedRewriteWindow, DecliningOpensTheNotebookAsItIsAndKeepsTheCopy)
{
    LeaveTornNotebook();
    MessageBox::setNextAnswer(MessageBox::Answer::No);
    Open();
    EXPECT_EQ(MessageBox::takeShownTexts().size(), 1);
    EXPECT_EQ(IndexTitles(), QStringList({"A", "A"}));
    EXPECT_TRUE(QFile::exists(mark) && QFile::exists(copy));
}

TEST_F(InterruptedRewriteWindow, ASaveTheHistoryCannotKeepIsToldInTheStatusBar)
{
    const QString path = CreateNotebook("notes", "pw");
    SaveNewArticle("A", "one");
    const QString history = GenerationStore(m_window->Session().Core().m_productTitle, path).Folder();
    QDir(history).removeRecursively();
    // The link leads to a folder that exists, so the refusal can only come from its being a link.
    // The real folder has to be removed first, as QFile::link does not replace an existing one.
    ASSERT_TRUE(QFile::link(m_folders.root(), history));
    SaveNewArticle("B", "two");
    QCoreApplication::sendPostedEvents(); // told from the writer's thread
    EXPECT_TRUE(m_window->statusBar()->currentMessage().startsWith("This save is not in the history: the folder "
                                                                   + history + " is refused: it is a symbolic link"))
        << m_window->statusBar()->currentMessage().toStdString();
    EXPECT_EQ(StoredTitles(path, "pw"), QStringList({"A", "B"})) << "saved all the same";
}
