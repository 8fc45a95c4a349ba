// SPDX-License-Identifier: GPL-3.0-or-later
// A version that cannot be kept is told, and what was put into the history
// folder by someone else is never listed, followed or restored.
#include "core/NOTEBOOK_CORE.h"
#include "history/GenerationStore.h"
#include "support/CliRunner.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Drives the notebook through the command-line program, then looks at the result on disk with a
// GenerationStore built from the same product title and notebook path. A fatal failure in SetUp
// skips the test body, so the tests can rely on the notebook being there.
class HistoryEdges : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(CallCli({"create", notebook}).exitCode, 0); }

    // The text is the same for each save, so the title alone tells one saved article from another
    // in the output.
    CliRun Save(const QString& title)
    {
        return CallCli({"save", notebook, "--title", title, "--text-file", folders.file("body.txt", "words")});
    }
    // Builds a new store for each question, as Kept does, so an answer comes from the current
    // notebook path; one test changes that path.
    QString HistoryFolder() const { return GenerationStore(core.m_productTitle, notebook).Folder(); }
    std::size_t Kept() const { return GenerationStore(core.m_productTitle, notebook).List().size(); }

    // Must stay above notebook: members are initialised in declaration order, and notebook's
    // initialiser calls folders.path.
    TestFolders folders;
    NOTEBOOK_CORE core;
    QString notebook = folders.path("notes.SP");
};

} // namespace

TEST_F(HistoryEdges, ASaveWhoseVersionCannotBeKeptSaysWhyAndStillSaves)
{
    const QString history = HistoryFolder();
    const QString elsewhere = folders.path("elsewhere");
    QDir().mkpath(elsewhere);
    const struct {
        const char* what;
        // Run inside the loop, after the name has been cleared. An ASSERT in the lambda leaves the
        // lambda, not the test.
        std::function<void()> plant;
        const char* reason;
    } cases[] = {
        {"a link", [&] { ASSERT_TRUE(QFile::link(elsewhere, history)); }, "it is a symbolic link"},
        {"a file", [&] { ASSERT_TRUE(QFile::rename(folders.file("in-the-way", "x"), history)); }, "it is not a folder"},
    };
    int saves = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both removals are needed: the first clears a real folder, the second takes away the link
        // or plain file the previous case planted, which a directory removal does not. Then only
        // the parent is made, so that the history folder's own name is free for plant.
        QDir(history).removeRecursively();
        QFile::remove(history);
        QDir().mkpath(QFileInfo(history).path());
        c.plant();
        // T1, then T2: a new title per case, so the list check below cannot be satisfied by the
        // save of the case before.
        const QString title = "T" + QString::number(++saves);
        const CliRun run = Save(title);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(
            run.err.contains("this save is not in the history: the folder " + history + " is refused: " + c.reason))
            << run.err.toStdString();
        EXPECT_TRUE(CallCli({"list", notebook}).out.contains(title)) << "saved all the same";
        // Had the link been followed, the kept version would have landed here.
        EXPECT_TRUE(QDir(elsewhere).isEmpty());
    }
}

TEST_F(HistoryEdges, ANotebookNameOfMoreThan242BytesGetsItsHistory)
{
    // 125 characters of two bytes each, plus three for the suffix, make 253 bytes. That leaves two
    // under the usual 255-byte limit for a file name, so a history folder named by adding more
    // than two bytes to it could not be made.
    notebook = folders.path(QString(250, QChar(0x00e9)).left(125) + ".SP"); // 250 bytes in UTF-8, and ".SP"
    ASSERT_EQ(CallCli({"create", notebook}).exitCode, 0);
    ASSERT_EQ(Save("A").exitCode, 0);
    EXPECT_EQ(Kept(), 1u);
    // Measured in UTF-8 bytes, since the file system's limit counts bytes and not characters.
    EXPECT_LE(QFileInfo(HistoryFolder()).fileName().toUtf8().size(), 255);
}

TEST_F(HistoryEdges, LinksPipesAndForeignFilesInTheHistoryAreNeverListedOrRestored)
{
    ASSERT_EQ(Save("A").exitCode, 0);
    ASSERT_EQ(Kept(), 1u);
    const QString history = HistoryFolder();
    const QString diary = folders.file("diary.SP", "secret");
    ASSERT_TRUE(QFile::link(diary, history + "/29990101-000000-000-1.SP"));
    // Opening a pipe for reading waits until someone opens it for writing, so a restore that tried
    // to read this one would hang; run.finished is asserted below for that reason.
    ASSERT_EQ(::mkfifo(QFile::encodeName(history + "/29990101-000000-000-2.SP").constData(), 0600), 0);
    const QString foreign = folders.file("foreign.SP", "theirs");
    ASSERT_TRUE(QFile::rename(foreign, history + "/29990101-000000-000-3.SP"));
    // Giving a file away needs privilege on Linux, so this test has to run as root or with the
    // matching capability.
    ASSERT_EQ(::chown(QFile::encodeName(history + "/29990101-000000-000-3.SP").constData(), 65534, 65534), 0);
    EXPECT_EQ(Kept(), 1u) << "only our own regular file";
    // The planted file names without their suffix, asked for by id: being left out of the list is
    // not enough, restore must refuse them too.
    for (const char* id : {"29990101-000000-000-1", "29990101-000000-000-2", "29990101-000000-000-3"}) {
        const CliRun run = CallCli({"restore", notebook, "--generation", id});
        ASSERT_TRUE(run.finished) << id;
        EXPECT_EQ(run.exitCode, 1) << id << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("no kept version")) << run.err.toStdString();
    }
}

TEST_F(HistoryEdges, HistoryWithArticlesNamesTheVersionThatDoesNotRead)
{
    ASSERT_EQ(Save("A").exitCode, 0);
    ASSERT_EQ(Save("B").exitCode, 0);
    // Taken before the damage, so that the id and path to look for are known whatever happens to
    // the file.
    const auto kept = GenerationStore(core.m_productTitle, notebook).List();
    ASSERT_EQ(kept.size(), 2u);
    QFile damaged(kept.front().path);
    ASSERT_TRUE(QFile::remove(kept.front().path)); // a hard link to the notebook's old inode: break it first
    // Creates a new file under the old name, with its own inode, so the notebook is not touched by
    // what is written here.
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(64, 'z'));
    damaged.close();
    const CliRun run = CallCli({"history", notebook, "--articles"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains("kept version " + kept.front().id)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(kept.front().path)) << "the version's file, not the notebook";
    EXPECT_TRUE(run.out.contains(kept.back().id)) << "the other versions are still listed";
}
