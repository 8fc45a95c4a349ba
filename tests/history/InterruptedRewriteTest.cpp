// SPDX-License-Identifier: GPL-3.0-or-later
// A rewrite in place cut off by a kill: what it leaves is found on the next
// open, reported by check, and put right by restore --safety-copy.
#include "core/NOTEBOOK_CORE.h"
#include "history/GenerationKeeping.h"
#include "history/GenerationStore.h"
#include "storage/HistoryFolder.h"
#include "support/CliRunner.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace {

// Gives an empty array for a file that cannot be opened, so a missing file and an empty one look
// the same to the caller.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is flushed and closed when it goes out of scope, so the bytes are on disk for the next
// step. A failed ASSERT returns from here only; the caller goes on.
void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// No process is killed: SetUp builds by hand the state a kill would leave, with the core, and the
// tests then run the command-line program on it. Three things have to agree: the torn notebook,
// the copy in the working folder, and the mark that ties them together.
class InterruptedRewriteCli : public ::testing::Test {
protected:
    // The notebook as a kill in the middle of its rewrite in place leaves it:
    // old and new text side by side, the mark, and the whole copy of the old version.
    void SetUp() override
    {
        core.CreateNotebook(notebook);
        core.SaveArticleBody(notebook, "A", "{\\rtf1 one}");
        // Read between the two writes: after the first "A" is saved, before a second "A" is
        // appended. The copy therefore holds one article with the text "one", while the notebook
        // ends up with both texts under one title.
        const QByteArray before = Bytes(notebook);
        core.AppendArticles(notebook, {{"A", "{\\rtf1 two}"}});
        copy = core.m_workingFolder + "notes.before-write-20261201101010-4242.SP";
        Put(copy, before);
        // The mark's file name comes from the notebook's key name, and its content is the bare
        // file name of the copy with a line end, not a path. Changing the copy's name above means
        // changing it below as well.
        mark = core.m_workingFolder + NotebookKeyName(notebook) + ".rewriting";
        Put(mark, "notes.before-write-20261201101010-4242.SP\n");
    }

    TestFolders folders;
    NOTEBOOK_CORE core;
    QString notebook = folders.path("notes.SP");
    QString copy;
    QString mark;
};

} // namespace

TEST_F(InterruptedRewriteCli, EveryOpenSaysSoFirstAndNamesTheCopy)
{
    const CliRun listed = CallCli({"list", notebook});
    // The warning goes to the error stream and does not fail the command, so the listing stays
    // usable.
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_TRUE(
        listed.err.startsWith("quillsafe-cli: " + notebook + " was being rewritten in place when that was cut off"))
        << listed.err.toStdString();
    EXPECT_TRUE(listed.err.contains("kept whole in " + copy)) << listed.err.toStdString();
    // The path stands in single quotes, so the command can be pasted into a shell even if the path
    // has spaces.
    EXPECT_TRUE(listed.err.contains("quillsafe-cli restore '" + notebook + "' --safety-copy"));
}

TEST_F(InterruptedRewriteCli, CheckReportsTheTearAndTheCommandToRun)
{
    const CliRun checked = CallCli({"check", notebook});
    EXPECT_EQ(checked.exitCode, 3);
    EXPECT_TRUE(checked.out.contains("1 titles appear more than once (\"A\")")) << checked.out.toStdString();
    EXPECT_TRUE(checked.err.contains("restore '" + notebook + "' --safety-copy")) << checked.err.toStdString();
    // With the mark gone, the title "A" appearing twice is the remaining evidence, and the exit
    // code must still be 3.
    QFile::remove(mark);
    EXPECT_EQ(CallCli({"check", notebook}).exitCode, 3) << "a repeated title is damage even without the mark";
}

TEST_F(InterruptedRewriteCli, RestoreSafetyCopyPutsTheWholeVersionBackAndKeepsTheTornOne)
{
    // Must be read before the restore, which replaces the notebook's content.
    const QByteArray torn = Bytes(notebook);
    const CliRun restored = CallCli({"restore", notebook, "--safety-copy"});
    EXPECT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    // Compared whole, not with contains: a second "A" left behind would add a line and fail here.
    EXPECT_EQ(CallCli({"list", notebook}).out, "A\n");
    EXPECT_EQ(CallCli({"show", notebook, "--title", "A"}).out, "{\\rtf1 one}");
    EXPECT_FALSE(QFile::exists(mark) || QFile::exists(copy)) << "mark and copy go once it is back";
    const auto kept = GenerationStore(core.m_productTitle, notebook).List();
    ASSERT_FALSE(kept.empty());
    // The restore is itself a change that keeps the version it replaces, so the torn bytes come
    // first in the list.
    EXPECT_EQ(Bytes(kept.front().path), torn) << "the torn version is kept, not lost";
    EXPECT_EQ(CallCli({"check", notebook}).exitCode, 0);
    // The first restore took away the mark, so a second one has nothing to act on and must say so
    // with exit code 1 rather than report success.
    const CliRun again = CallCli({"restore", notebook, "--safety-copy"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains("no rewrite of this notebook was interrupted")) << again.err.toStdString();
}
