// SPDX-License-Identifier: GPL-3.0-or-later
// quillsafe-cli merge as git's merge driver for notebooks, in a temporary repository.
#include "core/NOTEBOOK_CORE.h"
#include "merge/GitMergeSide.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>

namespace {

// Runs real git commands in a temporary repository whose merge driver is the built command-line
// program, then reads the merged notebook back through the core. SetUp commits a notebook with two
// articles on main; MergeOfEdits puts one edit on a side branch and one on main and hands back
// git's exit status, and Articles gives the result to compare. Both repository tests depend on
// that base commit, because it is the common ancestor git passes to the driver as %O. The last
// test needs no repository and checks how a conflict copy's name is chosen from a path and an
// environment.
class GitDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_environment.insert("GIT_CONFIG_NOSYSTEM", "1");
        // git starts the driver without anyone to type a password, so the driver takes it from
        // this command. The variable reaches it because git hands its own environment on to the
        // programs it starts.
        m_environment.insert("QUILLSAFE_PASSWORD_COMMAND", "printf 'pw\\n'");
        ASSERT_TRUE(QDir().mkpath(m_repository));
        ASSERT_EQ(Git({"-c", "init.defaultBranch=main", "init", "-q"}), 0);
        Git({"config", "user.name", "Tester"});
        Git({"config", "user.email", "tester@example.invalid"});
        // The two lines the README gives.
        Git({"config", "merge.quillsafe.driver",
             QUILLSAFE_BIN_DIR "/quillsafe-cli merge --notebook-name %P --base %O %A %B"});
        // Without this attribute git would merge notes.SP by its built-in rules and not call the
        // configured driver. Commit adds the whole folder, so the base commit carries the
        // attribute to both branches.
        QFile attributes(m_repository + "/.gitattributes");
        ASSERT_TRUE(attributes.open(QIODevice::WriteOnly));
        attributes.write("*.SP merge=quillsafe\n");
        attributes.close();
        m_core.CreateNotebook(m_notebook);
        ASSERT_EQ(m_core.SetPassword(m_notebook, "pw"), 1);
        Save("One", "{\\rtf1 one}");
        Save("Two", "{\\rtf1 two}");
        Commit("base");
    }

    int Git(const QStringList& arguments)
    {
        QProcess git;
        git.setProcessEnvironment(m_environment);
        git.setWorkingDirectory(m_repository);
        git.start("git", arguments);
        git.waitForFinished(60000);
        // A git that crashed gives -1, which cannot be mistaken for the success status 0.
        return git.exitStatus() == QProcess::NormalExit ? git.exitCode() : -1;
    }

    void Save(const QString& title, const std::string& body) { m_core.SaveArticleBody(m_notebook, title, body); }

    void Commit(const QString& message)
    {
        Git({"add", "-A"});
        ASSERT_EQ(Git({"commit", "-q", "-m", message}), 0);
    }

    // Edits `title` on a side branch and `ours` on main, then merges the side branch.
    int MergeOfEdits(const QString& theirTitle, const std::string& theirs, const QString& ourTitle,
                     const std::string& ours)
    {
        // The side branch starts at the base commit, and main is checked out again before the
        // second edit, so both branches move on from the same ancestor. If main had no commit of
        // its own, git would fast-forward and not run the driver.
        Git({"checkout", "-q", "-b", "side"});
        Save(theirTitle, theirs);
        Commit("side");
        Git({"checkout", "-q", "main"});
        Save(ourTitle, ours);
        Commit("main");
        return Git({"merge", "-q", "--no-edit", "side"});
    }

    std::vector<std::pair<QString, std::string>> Articles()
    {
        std::vector<std::pair<QString, std::string>> articles;
        m_core.ForEachLiveArticle(m_notebook, "pw", [&](const StoredArticle& article) {
            articles.emplace_back(article.title, article.body);
        });
        return articles;
    }

    // The paths below are built from one another, and members are initialised in the order they
    // are declared: folders, then repository, then notebook.
    TestFolders m_folders;
    QString m_repository = m_folders.path("repository");
    QString m_notebook = m_repository + "/notes.SP";
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
    NOTEBOOK_CORE m_core;
};

TEST_F(GitDriver, EditsToDifferentArticlesMergeCleanly)
{
    EXPECT_EQ(MergeOfEdits("Two", "{\\rtf1 two there}", "One", "{\\rtf1 one here}"), 0);
    const std::vector<std::pair<QString, std::string>> expected = {{"One", "{\\rtf1 one here}"},
                                                                   {"Two", "{\\rtf1 two there}"}};
    EXPECT_EQ(Articles(), expected);
}

TEST_F(GitDriver, ASameArticleConflictLeavesAValidNotebookWithBothTexts)
{
    EXPECT_NE(MergeOfEdits("One", "{\\rtf1 one there}", "One", "{\\rtf1 one here}"), 0) << "git asks the user";
    const auto articles = Articles();
    // The three are One with our text, Two untouched, and the conflict copy appended last.
    ASSERT_EQ(articles.size(), 3u);
    EXPECT_EQ(articles[0], std::make_pair(QString("One"), std::string("{\\rtf1 one here}")));
    EXPECT_TRUE(articles[2].first.startsWith("One (conflict, ")) << articles[2].first.toStdString();
    EXPECT_EQ(articles[2].second, "{\\rtf1 one there}");
    EXPECT_TRUE(articles[2].first.startsWith("One (conflict, side, ")) << "named by the branch merged in";
}

TEST(GitMergeSide, ConflictCopiesAreNamedByTheBranchGitNames)
{
    // Builds the variables git sets for the heads being merged: GITHEAD_ and the commit's 40
    // hexadecimal digits, with the branch name as value. Index 1 becomes 39 zeros and a 1.
    const auto environment = [](const QStringList& branches) {
        QProcessEnvironment result;
        result.insert("HOME", "/home/someone");
        for (int i = 0; i < branches.size(); ++i)
            result.insert(QStringLiteral("GITHEAD_%1").arg(i, 40, 10, QLatin1Char('0')), branches[i]);
        return result;
    };
    // A branch name is used just when the path is git's temporary file and exactly one non-empty
    // name is given. None, two or an empty one give "other side". The last row has a branch too,
    // but its path is an ordinary file, so the file name wins.
    const struct {
        QString path;
        QStringList branches;
        QString name;
    } cases[] = {
        {"/repo/.merge_file_8XovDo", {"side"}, "side"},
        {"/repo/.merge_file_8XovDo", {}, "other side"},
        {"/repo/.merge_file_8XovDo", {"one", "two"}, "other side"},
        {"/repo/.merge_file_8XovDo", {""}, "other side"},
        {"/sync/notes.sync-conflict-20240101-120000-ABC.SP", {"side"}, "notes.sync-conflict-20240101-120000-ABC.SP"},
    };
    for (const auto& [path, branches, name] : cases)
        EXPECT_EQ(GitMergeSide::ConflictName(path, environment(branches)), name) << path.toStdString();
}

} // namespace
