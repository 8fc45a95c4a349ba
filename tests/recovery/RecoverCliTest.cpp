// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/NOTEBOOK_CORE.h"
#include "recovery/RecoveryJournal.h"
#include "support/CliRunner.h"
#include "support/JsonSchemaSubset.h"
#include "support/TestFolders.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Exercises the recover command from outside: the notebook is made and changed by command-line
// calls, while the kept text is written straight through RecoveryJournal, in the way of a session
// that ended before saving. KeepUnsaved needs the notebook from SetUp, because it takes a digest
// of the stored article. The tests then list, save or discard the kept text and check the exit
// status, the output, the stored bodies and whether the journal still exists. A successful save or
// discard removes the journal, so a test that goes on has to write it again.
class RecoverCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the notebook must exist before it gets a password, and the article is
        // saved under that password. ASSERT ends the setup at the first step that fails.
        ASSERT_EQ(CallCli({"create", notebook}).exitCode, 0);
        ASSERT_EQ(CallCliWithPassword({"set-password", notebook}, "pw\n").exitCode, 0);
        ASSERT_EQ(
            CallCliWithPassword(
                {"save", notebook, "--title", "Groceries", "--text-file", folders.file("milk.txt", "milk")}, "pw\n")
                .exitCode,
            0);
    }

    std::string StoredBody(const QString& title)
    {
        NOTEBOOK_CORE core;
        core.m_currentPassword = "pw";
        return core.ReadArticleBody(notebook, title).value_or("<none>");
    }

    void KeepUnsaved(const QString& password = "pw")
    {
        UnsavedArticle article;
        article.notebookPath = notebook;
        article.title = "Groceries";
        article.body = "{\\rtf1 milk and eggs}";
        article.openedTitle = "Groceries";
        // The digest records the stored body as it is at this moment. Comparing it later with the
        // body then stored is how a change made in between can be noticed.
        article.storedDigest = UnsavedArticle::DigestOf(StoredBody("Groceries"));
        // A fixed time makes the results predictable: 16:58:10 appears as 16:58 both in the
        // listing and in the title of the recovered article.
        article.changedAt = QDateTime(QDate(2026, 12, 17), QTime(16, 58, 10));
        RecoveryJournal().Write(article, password);
    }

    static QJsonObject Json(const CliRun& run) { return QJsonDocument::fromJson(run.out.toUtf8()).object(); }

    static QJsonObject Schema()
    {
        QFile file(QUILLSAFE_TEST_DATA "/../../docs/schemas/recover.schema.json");
        // EXPECT, since a function that returns a value cannot use ASSERT.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    TestFolders folders;
    QString notebook = folders.path("notes.SP");
};

} // namespace

TEST_F(RecoverCli, ListsSavesAndDiscardsTheKeptText)
{
    // With nothing kept the command still succeeds and gives an empty list, so a script need not
    // treat this as an error.
    const CliRun none = CallCliWithPassword({"recover", notebook, "--json"}, "pw\n");
    EXPECT_EQ(none.exitCode, 0) << none.err.toStdString();
    EXPECT_EQ(Json(none)["recovered"].toArray().size(), 0);

    KeepUnsaved();
    const CliRun listed = CallCliWithPassword({"recover", notebook}, "pw\n");
    EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_EQ(listed.out, "\"Groceries\" changed at 2026-12-17 16:58, opened from \"Groceries\"\n");
    EXPECT_TRUE(RecoveryJournal::Exists(notebook)) << "listing keeps it";

    const CliRun saved = CallCliWithPassword({"recover", notebook, "--save", "--json"}, "pw\n");
    EXPECT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    EXPECT_EQ(JsonSchemaSubset(Schema()).Problems(Json(saved)), QStringList());
    // The kept text goes under a new title made from the old one and the time of the change, so
    // the stored Groceries is not overwritten.
    EXPECT_EQ(Json(saved)["savedAs"].toArray(), QJsonArray{"Groceries (recovered 16:58)"});
    EXPECT_EQ(StoredBody("Groceries (recovered 16:58)"), "{\\rtf1 milk and eggs}");
    EXPECT_NE(StoredBody("Groceries"), "{\\rtf1 milk and eggs}") << "the stored article stays as it was";
    EXPECT_FALSE(RecoveryJournal::Exists(notebook));

    // Saving has let the journal go, so there must be a new one for the discard to act on.
    KeepUnsaved();
    const CliRun discarded = CallCliWithPassword({"recover", notebook, "--discard", "--json"}, "pw\n");
    EXPECT_EQ(discarded.exitCode, 0);
    EXPECT_TRUE(Json(discarded)["discarded"].toBool());
    EXPECT_EQ(JsonSchemaSubset(Schema()).Problems(Json(discarded)), QStringList());
    EXPECT_FALSE(RecoveryJournal::Exists(notebook));
}

TEST_F(RecoverCli, SaysWhenTheStoredArticleChangedSince)
{
    // Kept before the article is saved again: the digest belongs to the milk text, and the bread
    // text stored next no longer matches it. In the reverse order the digest would match and no
    // change would be reported.
    KeepUnsaved();
    ASSERT_EQ(CallCliWithPassword(
                  {"save", notebook, "--title", "Groceries", "--text-file", folders.file("bread.txt", "bread")}, "pw\n")
                  .exitCode,
              0);
    const QJsonObject listed = Json(CallCliWithPassword({"recover", notebook, "--json"}, "pw\n"));
    EXPECT_TRUE(listed["recovered"].toArray()[0].toObject()["storedArticleChanged"].toBool());
}

TEST_F(RecoverCli, KeptTextUnderAnotherPasswordAsksForItOnce)
{
    KeepUnsaved("old");
    // The notebook itself is under pw and only the kept text under old, so the first line opens
    // the notebook and the second answers the question for the kept text.
    const CliRun asked = CallCliWithPassword({"recover", notebook, "--save"}, "pw\nold\n");
    EXPECT_EQ(asked.exitCode, 0) << asked.err.toStdString();
    EXPECT_EQ(StoredBody("Groceries (recovered 16:58)"), "{\\rtf1 milk and eggs}");

    KeepUnsaved("old");
    // Discarding also needs the kept text's password: one wrong answer ends the command with 1 and
    // leaves the journal in place.
    const CliRun refused = CallCliWithPassword({"recover", notebook, "--discard"}, "pw\nwrong\n");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(RecoveryJournal::Exists(notebook)) << "nothing let go";
}

TEST_F(RecoverCli, DamagedKeptTextIsSetAsideAndNamed)
{
    KeepUnsaved();
    QFile journal(RecoveryJournal::PathFor(notebook));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Four plain bytes in place of the journal cannot be read under any password, so this counts
    // as damage and not as a wrong password.
    journal.write("torn");
    journal.close();
    const CliRun run = CallCliWithPassword({"recover", notebook}, "pw\n");
    EXPECT_EQ(run.exitCode, 3);
    // The message gives the name the damaged journal was moved to, so the user can find it. Only
    // the beginning of that name is compared, as what follows ".damaged-" is not fixed here.
    EXPECT_TRUE(run.err.contains(RecoveryJournal::PathFor(notebook) + ".damaged-")) << run.err.toStdString();
    EXPECT_FALSE(RecoveryJournal::Exists(notebook));
}

TEST_F(RecoverCli, SaveAndDiscardExcludeEachOther)
{
    // No text is kept in this test, so the status 2 comes from the pair of options alone.
    EXPECT_EQ(CallCliWithPassword({"recover", notebook, "--save", "--discard"}, "pw\n").exitCode, 2);
}
