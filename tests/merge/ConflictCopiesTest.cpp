// SPDX-License-Identifier: GPL-3.0-or-later
// Conflict copies of sync programs, found by name and merged from the command line.
#include "core/NOTEBOOK_CORE.h"
#include "merge/ConflictCopies.h"
#include "merge/NotebookMerge.h"
#include "storage/HistoryFolder.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(ConflictCopyNames, EachSyncProgramsPatternAndNearMisses)
{
    // The misses without a remark differ in one part each: one lacks the word "conflicted", the
    // other has a date but no time.
    const struct {
        const char* name;
        bool copy;
    } rows[] = {
        {"notes.sync-conflict-20260102-030405-ABCDEF7.SP", true},        // Syncthing
        {"notes (conflicted copy 2026-01-02 030405).SP", true},          // Nextcloud, ownCloud
        {"notes_conflict-20260102-030405.SP", true},                     // Nextcloud, ownCloud
        {"notes (Ann's conflicted copy 2026-01-02).SP", true},           // Dropbox
        {"notes (Ann's MacBook's conflicted copy 2026-01-02).SP", true}, // Dropbox
        {"notes.SP", false},                                             // the notebook itself
        {"other.sync-conflict-20260102-030405-ABCDEF7.SP", false},       // another notebook's
        {"notes2.sync-conflict-20260102-030405-ABCDEF7.SP", false},      // a longer name
        {"notes.sync-conflict-20260102-030405-ABCDEF7.SP.tmp", false},   // not a notebook file
        {"notes.sync-conflict-2026010-030405-ABCDEF7.SP", false},        // short date
        {"notes (conflicted copy 2026-01-02).SP", true},                 // Dropbox without a name
        {"notes (copy 2026-01-02 030405).SP", false},
        {"notes_conflict-20260102.SP", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ConflictCopies::IsConflictCopy("notes.SP", row.name), row.copy) << row.name;
    // The name holds a dot and brackets, which mean something else in a pattern. Were the dot not
    // taken literally, "aXb" in the next check would match "a.b".
    EXPECT_TRUE(ConflictCopies::IsConflictCopy("a.b (1).SP", "a.b (1).sync-conflict-20260102-030405-X1.SP"))
        << "the notebook's name is taken literally";
    EXPECT_FALSE(ConflictCopies::IsConflictCopy("a.b (1).SP", "aXb (1).sync-conflict-20260102-030405-X1.SP"));
}

// Prepares and reads notebooks with the core in this process, but runs the commands in a process
// of their own, so exit codes and both output streams are the ones a user would get. The notebooks
// share the password that Call sends.
class ConflictCopiesCli : public ::testing::Test {
protected:
    // Sends the password on standard input and closes the channel, so the program sees the end of
    // its input. The wait is limited to 60 seconds, so a program that hangs does not hold up the
    // tests for good. out and err may be left null.
    int Call(const QStringList& arguments, QString* out = nullptr, QString* err = nullptr)
    {
        QProcess process;
        process.start(QUILLSAFE_BIN_DIR "/quillsafe-cli", QStringList{"--password-stdin"} + arguments);
        process.write("pw\n");
        process.closeWriteChannel();
        process.waitForFinished(60000);
        if (out)
            *out = QString::fromUtf8(process.readAllStandardOutput());
        if (err)
            *err = QString::fromUtf8(process.readAllStandardError());
        return process.exitCode();
    }

    // Keeps the order in which the articles are visited, which the tests compare as well.
    std::vector<QString> Titles(const QString& path)
    {
        std::vector<QString> titles;
        core.ForEachLiveArticle(path, "pw", [&](const StoredArticle& article) { titles.push_back(article.title); });
        return titles;
    }

    // Each notebook gets the same "Shared" article, so two of them have something in common before
    // they differ. Passing "Shared" again as title replaces that text instead of adding an
    // article. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    QString Notebook(const QString& name, const QString& title, const std::string& body)
    {
        const QString path = folders.path(name);
        core.CreateNotebook(path);
        EXPECT_EQ(core.SetPassword(path, "pw"), 1);
        core.SaveArticleBody(path, "Shared", "{\\rtf1 shared}");
        core.SaveArticleBody(path, title, body);
        return path;
    }

    TestFolders folders;
    NOTEBOOK_CORE core;
};

TEST_F(ConflictCopiesCli, MergedIntoTheNotebookAndMovedIntoItsHistory)
{
    const QString notebook = Notebook("notes.SP", "Here", "{\\rtf1 here}");
    // The two copies cover both outcomes: this one brings a title the notebook lacks, the next one
    // a different text under a title it has.
    const QString syncthing = Notebook("notes.sync-conflict-20260102-030405-ABCDEF7.SP", "There", "{\\rtf1 there}");
    const QString dropbox = Notebook("notes (Ann's conflicted copy 2026-01-02).SP", "Shared", "{\\rtf1 edited}");
    Notebook("unrelated.SP", "Not", "{\\rtf1 not}");

    QString listed;
    EXPECT_EQ(Call({"conflicts", notebook}, &listed), 0);
    // Not the order of creation: the copies are listed by name, and a space sorts before a dot.
    EXPECT_EQ(listed, dropbox + "\n" + syncthing + "\n");

    // Returns the same code as the real merge below, so a dry run already tells that there will be
    // a conflict.
    EXPECT_EQ(Call({"merge", "--conflicts", "--dry-run", notebook}), 1);
    EXPECT_TRUE(QFile::exists(syncthing) && QFile::exists(dropbox)) << "a dry run moves nothing";

    EXPECT_EQ(Call({"merge", "--conflicts", notebook}), 1) << "the edited Shared became a conflict copy";
    EXPECT_FALSE(QFile::exists(syncthing) || QFile::exists(dropbox));
    const QString history = HistoryFolderPath(core.GetWorkingFolder(), notebook) + "/merged-conflict-copies";
    EXPECT_EQ(QDir(history).entryList({"merged conflict copy *"}, QDir::Files).size(), 2)
        << history.toStdString() << ": moved, not deleted";

    // Both texts of "Shared" must be there: the merge has no base and cannot tell which is the
    // newer, so neither may be dropped.
    std::vector<std::string> bodies;
    core.ForEachLiveArticle(notebook, "pw", [&](const StoredArticle& article) { bodies.push_back(article.body); });
    for (const char* text : {"{\\rtf1 shared}", "{\\rtf1 here}", "{\\rtf1 there}", "{\\rtf1 edited}"})
        EXPECT_NE(std::find(bodies.begin(), bodies.end(), text), bodies.end()) << text;

    // The copies now lie in the history and no longer beside the notebook, so running the command
    // again does not merge them a second time.
    EXPECT_EQ(Call({"conflicts", notebook}, &listed), 0);
    EXPECT_EQ(listed, "");
}

TEST_F(ConflictCopiesCli, OnlyTheOwnersRegularFilesAreTakenTheRestIsSkippedWithTheReason)
{
    const QString notebook = Notebook("notes.SP", "Here", "{\\rtf1 here}");
    const QString genuine = Notebook("notes (Ann's conflicted copy 2026-01-02).SP", "There", "{\\rtf1 there}");
    QDir().mkpath(folders.path("victim"));
    const QString diary = Notebook("victim/diary.SP", "Secret", "{\\rtf1 secret}");
    // This name and the two planted below fit the patterns of conflict copies, so it is the kind
    // of file or its owner that must keep them out, not the name.
    const QString planted = folders.path("notes (conflicted copy 2026-12-01 101010).SP");
    ASSERT_TRUE(QFile::link(diary, planted));
    // A readable notebook with the right password until it is given away, so that its owner is the
    // one reason to skip it. The chown needs privilege.
    const QString foreign = Notebook("notes_conflict-20261201-101010.SP", "Theirs", "{\\rtf1 theirs}");
    ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    // Reading from a pipe with no writer would block, and the command would run into the time
    // limit in Call.
    const QString pipe = folders.path("notes.sync-conflict-20261201-101010-ABC.SP");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    QString listed, warned;
    EXPECT_EQ(Call({"conflicts", notebook}, &listed, &warned), 0);
    EXPECT_EQ(listed, genuine + "\n");
    for (const QString& line :
         {planted + ": it is a symbolic link", foreign + ": it belongs to another user", pipe + ": it is a named pipe"})
        EXPECT_TRUE(warned.contains("skipped " + line)) << warned.toStdString();

    // Returns 0 where the test above got 1: the one copy taken brings a new title and no conflict,
    // and skipped files do not change the code. The warnings stay on the error stream, apart from
    // the JSON.
    EXPECT_EQ(Call({"merge", "--conflicts", "--json", notebook}, &listed, &warned), 0);
    EXPECT_TRUE(listed.contains("\"skipped\":[{")) << listed.toStdString();
    EXPECT_TRUE(warned.contains("skipped " + planted)) << warned.toStdString();
    EXPECT_EQ(Titles(notebook), (std::vector<QString>{"Shared", "Here", "There"}))
        << "neither the linked diary nor another user's file was merged";
    EXPECT_TRUE(QFileInfo(planted).isSymLink() && QFileInfo::exists(foreign)) << "what was skipped stays";

    // The check is for files found by searching. Here the same link is given by its path, and
    // "Secret" arrives as the fourth title.
    EXPECT_EQ(Call({"merge", notebook, planted}), 0) << "a link named by the user is followed";
    EXPECT_EQ(Titles(notebook), (std::vector<QString>{"Shared", "Here", "There", "Secret"}));
}

TEST_F(ConflictCopiesCli, ACopySwappedForALinkAfterItWasListedIsNotReadThroughIt)
{
    const QString notebook = Notebook("notes.SP", "Here", "{\\rtf1 here}");
    const QString copy = Notebook("notes (Ann's conflicted copy 2026-01-02).SP", "There", "{\\rtf1 there}");
    const QString diary = Notebook("diary.SP", "Secret", "{\\rtf1 secret}");
    // Its name fits no pattern, so the diary is not found, and the one copy is still a regular
    // file at this point.
    const ConflictCopies::Found found = ConflictCopies::Beside(notebook);
    ASSERT_EQ(found.copies, QStringList{copy});
    // The swap happens between the search and the merge, so the check made by the search no longer
    // holds for this path.
    QFile::remove(copy);
    ASSERT_TRUE(QFile::link(diary, copy));
    core.m_currentPassword = "pw";
    try {
        // The owner noted by the search is handed over with the path, and the run has to look at
        // the file again and throw. The diary has the same password, so a wrong password cannot be
        // what stops it.
        NotebookMerge(core).Run(notebook, {{copy, "pw", {}, found.owner}}, std::nullopt, true);
        ADD_FAILURE() << "merged through the link";
    } catch (const MergeInputError& error) {
        EXPECT_NE(std::string(error.what()).find("symbolic link"), std::string::npos) << error.what();
    }
    // The exception must come before the notebook is changed, so it still has just its own two
    // articles.
    EXPECT_EQ(Titles(notebook), (std::vector<QString>{"Shared", "Here"}));
}

} // namespace
