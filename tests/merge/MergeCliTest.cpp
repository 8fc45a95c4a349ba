// SPDX-License-Identifier: GPL-3.0-or-later
// quillsafe-cli merge on real notebook files: passwords, exit status, what is written.
#include "core/NOTEBOOK_CORE.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <set>

namespace {

// Runs the built command-line program as a child process on notebooks made through the core, and
// judges it by its exit status, its output and what the target file holds afterwards. A test makes
// its inputs with Notebook, runs the program with Call, then reads the target back with Articles,
// or with Bytes where even an unchanged rewrite matters. For the merge command the cases expect 0
// when no conflict copy is made, 1 when some are, 2 for wrong arguments and 3 for input or
// passwords that cannot be used.
struct CliRun {
    int exitCode;
    QString out;
    QString err;
};

class MergeCli : public ::testing::Test {
protected:
    CliRun Call(const QStringList& arguments, const QByteArray& input = {},
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QUILLSAFE_BIN_DIR "/quillsafe-cli", arguments);
        process.write(input);
        // Closing the channel gives the program an end of input after the last password line. Left
        // open, a program that asks for one more password would wait until the timeout.
        process.closeWriteChannel();
        process.waitForFinished(60000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // A notebook under `password` holding the articles, in order.
    QString Notebook(const QString& name, const QString& password,
                     const std::vector<std::pair<QString, std::string>>& articles)
    {
        const QString path = folders.path(name);
        core.CreateNotebook(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so compiles only in
        // functions that return void.
        EXPECT_EQ(core.SetPassword(path, password), 1);
        for (const auto& [title, body] : articles)
            core.SaveArticleBody(path, title, body);
        return path;
    }

    std::vector<std::pair<QString, std::string>> Articles(const QString& path, const QString& password)
    {
        std::vector<std::pair<QString, std::string>> articles;
        core.ForEachLiveArticle(
            path, password, [&](const StoredArticle& article) { articles.emplace_back(article.title, article.body); });
        return articles;
    }

    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TestFolders folders;
    NOTEBOOK_CORE core;
};

TEST_F(MergeCli, CopiesUnderDifferentPasswordsMergeUnderTheTargetsPassword)
{
    const QString ours = Notebook("ours.SP", "alpha", {{"One", "{\\rtf1 ours}"}, {"Shared", "{\\rtf1 same}"}});
    const QString theirs = Notebook(
        "theirs.SP", "beta", {{"One", "{\\rtf1 theirs}"}, {"Shared", "{\\rtf1 same}"}, {"Two", "{\\rtf1 new there}"}});
    // One password a line, in the order of the notebooks: alpha opens the target, beta the other
    // copy.
    const CliRun run = Call({"--password-stdin", "merge", ours, theirs}, "alpha\nbeta\n");
    EXPECT_EQ(run.exitCode, 1) << "conflict copies were made: " << run.err.toStdString();

    const auto merged = Articles(ours, "alpha");
    // Shared is equal on both sides and stays single, so two articles of ours, one conflict copy
    // and one new article make four. The additions follow the target's own articles in the order
    // they have in the other copy.
    ASSERT_EQ(merged.size(), 4u);
    EXPECT_EQ(merged[0], std::make_pair(QString("One"), std::string("{\\rtf1 ours}")));
    EXPECT_EQ(merged[1].first, "Shared");
    EXPECT_TRUE(merged[2].first.startsWith("One (conflict, theirs.SP, ")) << merged[2].first.toStdString();
    EXPECT_EQ(merged[2].second, "{\\rtf1 theirs}");
    EXPECT_EQ(merged[3], std::make_pair(QString("Two"), std::string("{\\rtf1 new there}")));
    EXPECT_NE(core.VerifyPassword(ours, "beta"), 2) << "the result keeps the target's password";

    const QByteArray settled = Bytes(ours);
    // Their text of One now stands in the target as a conflict copy and is recognised there, so
    // the second run makes no further copy and ends with 0 instead of 1.
    EXPECT_EQ(Call({"--password-stdin", "merge", ours, theirs}, "alpha\nbeta\n").exitCode, 0);
    EXPECT_EQ(Bytes(ours), settled) << "merging twice changes nothing the second time";
}

TEST_F(MergeCli, NothingIsWrittenWhenNothingChangesOrOnRefusal)
{
    const QString ours = Notebook("ours.SP", "pw", {{"One", "{\\rtf1 one}"}});
    const QString same = Notebook("same.SP", "pw", {{"One", "{\\rtf1 one}"}});
    const QString newer = Notebook("newer.SP", "pw", {{"One", "{\\rtf1 one}"}, {"Two", "{\\rtf1 two}"}});
    QFile garbage(folders.path("garbage.SP"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a notebook");
    garbage.close();
    // Taken once for all the rows: none of them may write, so the same bytes remain the right
    // reference throughout.
    const QByteArray before = Bytes(ours);
    // The first two rows have nothing to merge and the next two only show what would be added. The
    // rest are refused: a missing second notebook with 2, and an unreadable file, three wrong
    // passwords or a base that does not exist with 3.
    struct Row {
        QStringList arguments;
        QByteArray passwords;
        int exitCode;
        QString out;
    } rows[] = {
        {{"merge", ours, same}, "pw\n", 0, ""},
        {{"merge", ours, ours}, "pw\n", 0, ""},
        {{"merge", "--dry-run", ours, newer}, "pw\n", 0, "added: Two\n"},
        {{"merge", "--dry-run", "--json", ours, newer},
         "pw\n",
         0,
         "{\"added\":[\"Two\"],\"changed\":[],\"conflictCopies\":[],\"deleted\":[],\"moved\":[],\"skipped\":[],"
         "\"version\":1,\"written\":false}\n"},
        {{"merge", ours}, "pw\n", 2, ""},
        {{"merge", ours, garbage.fileName()}, "pw\n", 3, ""},
        {{"merge", ours, newer}, "wrong\nworse\nstill\n", 3, ""},
        {{"merge", "--base", folders.path("missing.SP"), ours, newer}, "pw\n", 3, ""},
    };
    for (const Row& row : rows) {
        const CliRun run = Call(QStringList{"--password-stdin"} + row.arguments, row.passwords);
        const std::string where = row.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, row.exitCode) << where << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, row.out) << where;
        // Comparing bytes is stricter than comparing articles: a rewrite that kept the articles
        // but changed the file would fail here too.
        EXPECT_EQ(Bytes(ours), before) << where;
    }
}

TEST_F(MergeCli, WithABaseDeletionsAndChangesTravel)
{
    const std::vector<std::pair<QString, std::string>> start = {{"Kept", "{\\rtf1 k}"}, {"Gone", "{\\rtf1 g}"}};
    const QString base = Notebook("base.SP", "pw", start);
    const QString ours = Notebook("ours.SP", "pw", start);
    // Compared with the base, only this side changed: Gone is missing and Kept has a new body.
    // Both changes are therefore taken over without a conflict copy. Without the base, Gone would
    // look like an article that ours had added.
    const QString theirs = Notebook("theirs.SP", "pw", {{"Kept", "{\\rtf1 k2}"}});
    const CliRun run = Call({"--password-stdin", "merge", "--base", base, ours, theirs}, "pw\n");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Deletions are printed before changes, whatever the order of the articles in the notebook.
    EXPECT_EQ(run.out, "deleted: Gone\nchanged: Kept\n");
    const std::vector<std::pair<QString, std::string>> expected = {{"Kept", "{\\rtf1 k2}"}};
    EXPECT_EQ(Articles(ours, "pw"), expected);
}

TEST_F(MergeCli, PasswordsFromACommandOrItsVariable)
{
    const QString ours = Notebook("ours.SP", "from a manager", {{"One", "{\\rtf1 one}"}});
    const QString theirs = Notebook("theirs.SP", "from a manager", {{"Two", "{\\rtf1 two}"}});
    // Prints two lines, of which only the first is the password; the notebooks above are protected
    // by exactly "from a manager". Both share it, so one command serves for both.
    const QString command = "printf 'from a manager\\nsecond line\\n'";
    const CliRun byOption = Call({"--password-command", command, "merge", "--dry-run", ours, theirs});
    EXPECT_EQ(byOption.exitCode, 0) << byOption.err.toStdString();
    EXPECT_EQ(byOption.out, "added: Two\n");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUILLSAFE_PASSWORD_COMMAND", command);
    EXPECT_EQ(Call({"list", ours}, {}, environment).out, "One\n") << "every command that reads a password";
    environment.insert("QUILLSAFE_PASSWORD_COMMAND", "exit 1");
    EXPECT_EQ(Call({"list", ours}, {}, environment).exitCode, 1) << "a failing command gives no password";
    environment.insert("QUILLSAFE_PASSWORD_COMMAND", "echo wrong");
    // The command would give the same wrong answer again, so a retry as for typed passwords could
    // not help; the merge gives up with 3.
    EXPECT_EQ(Call({"merge", ours, theirs}, {}, environment).exitCode, 3) << "asked once, not forever";
}

TEST_F(MergeCli, ManyCopiesOfOneTitleAreNumberedInTurnAndCountedInOneLine)
{
    // As many as a hostile copy that once held the lock for half a minute.
    constexpr int kCopies = 3000;
    const QString ours = Notebook("ours.SP", "pw", {{"T", "{\\rtf1 ours}"}});
    std::vector<std::pair<QString, std::string>> hostile;
    for (int i = 0; i < kCopies; ++i)
        hostile.emplace_back("T", "{\\rtf1 " + std::to_string(i) + "}");
    // Starts empty because saving under a title that exists replaces its body, which would leave a
    // single T. AppendArticles adds the articles as they are, repeated titles included.
    const QString theirs = Notebook("theirs.SP", "pw", {});
    // AppendArticles has no password parameter, so the core's current password is set first.
    core.m_currentPassword = "pw";
    core.AppendArticles(theirs, [&] {
        std::vector<StoredArticle> articles;
        for (const auto& [title, body] : hostile)
            articles.push_back({title, body});
        return articles;
    }());
    // A dry run reports conflict copies through its status as well: 1, although nothing is
    // written.
    const CliRun quiet = Call({"--password-stdin", "merge", "--dry-run", ours, theirs}, "pw\n");
    EXPECT_EQ(quiet.exitCode, 1) << quiet.err.toStdString();
    EXPECT_EQ(quiet.out, "conflict copies: " + QString::number(kCopies) + " (--verbose lists them)\n");

    const CliRun run = Call({"--password-stdin", "merge", "--verbose", ours, theirs}, "pw\n");
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.out.count("conflict copy: T (conflict, theirs.SP"), kCopies) << run.out.toStdString();
    // Numbered in the order of the copy: the first copy unnumbered, then 2, 3, ...
    const auto merged = Articles(ours, "pw");
    // The target's own T and 3000 copies make 3001. The check also guards the indexing below,
    // since ASSERT leaves the test when the size is wrong.
    ASSERT_EQ(merged.size(), kCopies + 1u);
    const QString stamp = merged[1].first.section(", ", -1); // "YYYY-MM-DD HH:MM)", one for the whole merge
    for (int copy = 1; copy <= kCopies; ++copy) {
        // Copy 1 is expected as "T (conflict, theirs.SP, ..." and copy 2 as "T (conflict,
        // theirs.SP 2, ...".
        const QString from = copy == 1 ? "theirs.SP" : "theirs.SP " + QString::number(copy);
        // Index 0 holds the target's own T, so copy n stands at merged[n] while its source is at n
        // - 1. ASSERT stops at the first mismatch rather than printing thousands.
        ASSERT_EQ(merged[copy].first, "T (conflict, " + from + ", " + stamp) << "copy " << copy;
        ASSERT_EQ(merged[copy].second, hostile[copy - 1].second) << "copy " << copy;
    }
}

} // namespace
