// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/NotebookSession.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

// Drives a notebook session through the life of a notebook in a test folder: created, given a
// password, opened, written, read back, forgotten and closed. Saves and password changes begun
// with a Start call go to a writer and report through callbacks, so a test calls FinishWrites, or
// makes a write of its own thread, before it judges their results. Reads are answered from a
// notebook the session keeps, and HoldsCurrent tells whether it still has one for the path.
class NotebookSessionTest : public ::testing::Test {
protected:
    // A new notebook under `password`, open in the session.
    QString OpenNew(const QString& name, const QString& password)
    {
        const QString path = folders.path(name);
        EXPECT_TRUE(session.CreateAndChoose(path));
        // An empty password skips SetPassword, so the notebook stays unprotected;
        // ChoosingAndClosing relies on this.
        if (!password.isEmpty()) {
            EXPECT_EQ(session.Core().SetPassword(path, password), 1);
        }
        session.Open(path, password);
        return path;
    }
    // Changes the password on the writer and waits for it; whether it changed.
    bool ChangePassword(const QString& newPassword, const QString& oldPassword)
    {
        bool changed = false;
        // The callback writes to a local by reference, so FinishWrites has to come before the
        // return.
        session.StartChangePassword(newPassword, oldPassword, [&](bool done, std::exception_ptr) { changed = done; });
        session.FinishWrites();
        return changed;
    }

    // Declared before the session, so it is destroyed after it: the folders outlast the session
    // that uses them.
    TestFolders folders;
    NotebookSession session;
};

TEST_F(NotebookSessionTest, SavesReadsAndDeletesTheOpenNotebooksArticles)
{
    OpenNew("a.SP", "pw");
    EXPECT_EQ(session.SaveArticle("one", "{\\rtf1 first}"), ArticleSaveOutcome::Appended);
    EXPECT_EQ(session.SaveArticle("two", "{\\rtf1 second}"), ArticleSaveOutcome::Appended);
    // A title already there is replaced and keeps its place, so the titles below are still "one",
    // "two".
    EXPECT_EQ(session.SaveArticle("one", "{\\rtf1 again}"), ArticleSaveOutcome::Replaced);
    EXPECT_EQ(session.Titles(), (QStringList{"one", "two"}));
    EXPECT_EQ(session.Body("one"), "{\\rtf1 again}");
    EXPECT_TRUE(session.DeleteArticle("two"));
    EXPECT_FALSE(session.DeleteArticle("two"));
    EXPECT_EQ(session.Titles(), QStringList{"one"});
    EXPECT_FALSE(session.Unprotected());
}

// The writer writes the saves in the order asked for, the kept notebook
// follows each one without loading the file anew, and a write of the
// window's own thread waits for them.
TEST_F(NotebookSessionTest, SavesInTheBackgroundAreWrittenInOrderAndTheKeptNotebookFollows)
{
    const QString path = OpenNew("a.SP", "pw");
    // Reading the titles gives the session a kept notebook for the saves to follow.
    session.Titles();
    std::vector<ArticleSaveOutcome> outcomes;
    for (const char* body : {"{\\rtf1 first}", "{\\rtf1 second}", "{\\rtf1 third}"})
        session.StartSaveArticle("one", body, [&](ArticleSaveOutcome outcome, std::exception_ptr failure) {
            EXPECT_FALSE(failure);
            outcomes.push_back(outcome);
        });
    session.StartSaveArticle("two", "{\\rtf1 other}", [](ArticleSaveOutcome, std::exception_ptr) {});
    EXPECT_TRUE(session.Writing());
    // Were the delete to run ahead of the queued saves, it would find no "two" and return false.
    EXPECT_TRUE(session.DeleteArticle("two")) << "the delete came after the save of its article";
    EXPECT_FALSE(session.Writing());
    EXPECT_EQ(outcomes,
              (std::vector{ArticleSaveOutcome::Appended, ArticleSaveOutcome::Replaced, ArticleSaveOutcome::Replaced}));
    EXPECT_EQ(session.Titles(), QStringList{"one"}); // loaded anew: the delete wrote past the kept notebook
    // The titles read just before loaded the notebook again, so this save has a kept one to
    // follow.
    session.StartSaveArticle("one", "{\\rtf1 fourth}", [](ArticleSaveOutcome, std::exception_ptr) {});
    session.FinishWrites();
    EXPECT_TRUE(session.HoldsCurrent(path)) << "followed the save, not let go";
    EXPECT_EQ(session.Body("one"), "{\\rtf1 fourth}");
}

// A save asked for while a password change waits on the writer runs after
// it, under the new password; reading keeps the old one until the change ended.
TEST_F(NotebookSessionTest, ASaveAskedForDuringAPasswordChangeIsWrittenUnderTheNewPassword)
{
    const QString path = OpenNew("a.SP", "old");
    session.SaveArticle("kept", "{\\rtf1 body}");
    // Holds both requests in the queue, so that the checks below see the session before the
    // password change ends.
    NotebookWriter::holdWrites();
    bool changed = false;
    session.StartChangePassword("new", "old", [&](bool done, std::exception_ptr) { changed = done; });
    // Stays null when the save succeeds, which is what EXPECT_FALSE tests further down.
    std::exception_ptr saveFailure;
    session.StartSaveArticle("later", "{\\rtf1 after}",
                             [&](ArticleSaveOutcome, std::exception_ptr failure) { saveFailure = failure; });
    EXPECT_EQ(session.Password(), "old");
    EXPECT_EQ(session.Body("kept"), "{\\rtf1 body}") << "read from the kept notebook meanwhile";

    // The writes must be let go before FinishWrites, which waits for them.
    NotebookWriter::releaseWrites();
    session.FinishWrites();
    EXPECT_TRUE(changed);
    EXPECT_FALSE(saveFailure);
    EXPECT_EQ(session.Password(), "new");
    EXPECT_EQ(session.Core().VerifyPassword(path, "new"), 2);
    EXPECT_EQ(session.Titles(), (QStringList{"kept", "later"}));
    EXPECT_EQ(session.Body("later"), "{\\rtf1 after}");
}

TEST_F(NotebookSessionTest, ForgettingWipesThePasswordAndTheKeptTitlesButKeepsThePath)
{
    const QString path = OpenNew("a.SP", "pw");
    session.SaveArticle("secret title", "{\\rtf1 body}");
    session.Titles();
    // Asserted first, so that the same question answered false after Forget shows that Forget let
    // the notebook go.
    ASSERT_TRUE(session.HoldsCurrent(path));

    session.Forget();
    EXPECT_TRUE(session.Password().isEmpty());
    EXPECT_FALSE(session.HoldsCurrent(path));
    EXPECT_EQ(session.Path(), path);
    EXPECT_ANY_THROW(session.Titles()) << "no password, no titles";

    // The path outlived Forget, so giving back the password is enough to read again, without
    // another Open.
    session.AdoptPassword("pw");
    EXPECT_EQ(session.Titles(), QStringList{"secret title"});
}

TEST_F(NotebookSessionTest, ChoosingAndClosing)
{
    EXPECT_FALSE(session.IsOpen());
    const QString first = OpenNew("first.SP", "");
    EXPECT_TRUE(session.Unprotected());
    // The refused call returns false and leaves the chosen path as it was.
    EXPECT_FALSE(session.CreateAndChoose(first)) << "an existing file is never replaced";
    EXPECT_EQ(session.Path(), first);

    const QString second = folders.path("second.SP");
    ASSERT_TRUE(session.CreateAndChoose(second));
    EXPECT_EQ(session.Path(), second);
    // Choosing the second notebook remembers the first, which ChoosePrevious then goes back to.
    EXPECT_EQ(session.PreviousPath(), first);
    session.ChoosePrevious();
    EXPECT_EQ(session.Path(), first);

    session.Close();
    EXPECT_FALSE(session.IsOpen());
    EXPECT_FALSE(session.HoldsCurrent(first));
}

TEST_F(NotebookSessionTest, PasswordChangeThatFailsKeepsTheOldPassword)
{
    const QString path = OpenNew("a.SP", "old");
    session.SaveArticle("kept", "{\\rtf1 body}");
    EXPECT_TRUE(ChangePassword("new", "old"));
    EXPECT_EQ(session.Password(), "new");
    EXPECT_EQ(session.Core().VerifyPassword(path, "new"), 2);

    // The old password given is wrong by now, so the callback reports false and the file still
    // opens with "new".
    EXPECT_FALSE(ChangePassword("newer", "not the password"));
    EXPECT_EQ(session.Core().VerifyPassword(path, "new"), 2) << "nothing written";
    session.AdoptPassword("new");
    EXPECT_EQ(session.Body("kept"), "{\\rtf1 body}");
}

} // namespace
