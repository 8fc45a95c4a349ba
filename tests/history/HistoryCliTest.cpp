// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/CliRunner.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Runs the command-line program on a notebook with four kept versions. Newest first they hold: A
// as "first" with B, A alone, nothing but the password, and the notebook before it had one. The
// tests pick versions by these indexes, and each further write to the notebook shifts them by one.
class HistoryCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CallCli({"create", notebook}).exitCode, 0);
        // Passwords are passed as input lines in the order the command asks for them.
        ASSERT_EQ(CallCliWithPassword({"set-password", notebook}, "pw\n").exitCode, 0);
        Save("A", "{\\rtf1 first}");
        Save("B", "{\\rtf1 bee}");
        Save("A", "{\\rtf1 second}");
    }

    void Save(const QString& title, const QByteArray& body)
    {
        // One body file serves all saves, so it is truncated each time, and closed before the
        // program reads it so that all bytes are on disk.
        const QString file = folders.path("body.rtf");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(body);
        out.close();
        ASSERT_EQ(CallCliWithPassword({"save", notebook, "--title", title, "--body-file", file}, "pw\n").exitCode, 0);
    }

    QJsonArray History(const QByteArray& passwords = {})
    {
        // Listing versions needs no password, but looking into them with --articles does, so the
        // passwords given decide the form of the call.
        const CliRun run = passwords.isEmpty()
            ? CallCli({"history", notebook, "--json"})
            : CallCliWithPassword({"history", notebook, "--json", "--articles"}, passwords);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QJsonDocument::fromJson(run.out.toUtf8()).object()["generations"].toArray();
    }

    QString Show(const QString& title, const QByteArray& password)
    {
        return CallCliWithPassword({"show", notebook, "--title", title}, password).out;
    }

    TestFolders folders;
    QString notebook = folders.path("notes.SP");
};

} // namespace

TEST_F(HistoryCli, ListsVersionsNewestFirstWithWhatChanged)
{
    const QJsonArray plain = History();
    ASSERT_EQ(plain.size(), 4); // before the password, and before each of three saves
    EXPECT_TRUE(plain[0].toObject()["articles"].isNull()) << "no password, no contents";
    // The times are compared as strings, which relies on a format whose text order is the order in
    // time.
    EXPECT_GT(plain[0].toObject()["time"].toString(), plain[3].toObject()["time"].toString());

    const QJsonArray detailed = History("pw\n");
    // The changed titles are those of the write that replaced the version: version 0 holds A and B
    // and was replaced by the second save of A, version 1 holds A alone and was replaced by the
    // save of B.
    EXPECT_EQ(detailed[0].toObject()["articles"].toInt(), 2);
    EXPECT_EQ(detailed[0].toObject()["changedTitles"].toArray(), QJsonArray{"A"});
    EXPECT_EQ(detailed[1].toObject()["articles"].toInt(), 1);
    EXPECT_EQ(detailed[1].toObject()["changedTitles"].toArray(), QJsonArray{"B"});
}

// Bodies are told apart by their cipher texts where one password holds them
// all; a version under another key (kept before the notebook had a
// password) is compared by its deciphered bodies, so an equal body is no change.
TEST_F(HistoryCli, VersionsUnderAnotherPasswordAreComparedByTheirText)
{
    // This notebook gets its password only after the first save, so its versions lie under two
    // keys.
    const QString other = folders.path("other.SP");
    ASSERT_EQ(CallCli({"create", other}).exitCode, 0);
    const QString body = folders.file("same.rtf", "{\\rtf1 same}");
    ASSERT_EQ(CallCli({"save", other, "--title", "Same", "--body-file", body}).exitCode, 0);
    ASSERT_EQ(CallCliWithPassword({"set-password", other}, "pw\n").exitCode, 0);
    ASSERT_EQ(CallCliWithPassword({"save", other, "--title", "New", "--body-file", body}, "pw\n").exitCode, 0);

    const CliRun run = CallCliWithPassword({"history", other, "--json", "--articles"}, "pw\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonArray versions = QJsonDocument::fromJson(run.out.toUtf8()).object()["generations"].toArray();
    ASSERT_EQ(versions.size(), 3); // before the first save, before the password, before the last save
    EXPECT_EQ(versions[0].toObject()["changedTitles"].toArray(), QJsonArray{"New"});
    // Setting the password encrypts the same body anew. The cipher texts differ, but the
    // deciphered bodies do not, so no title is listed.
    EXPECT_EQ(versions[1].toObject()["changedTitles"].toArray(), QJsonArray{}) << "the same body under two keys";
    EXPECT_EQ(versions[1].toObject()["articles"].toInt(), 1);
    EXPECT_EQ(versions[2].toObject()["changedTitles"].toArray(), QJsonArray{"Same"});
}

TEST_F(HistoryCli, RestoresAWholeVersionAndCanUndoIt)
{
    // Version 1 is the notebook before B was saved, so after the restore only A with its first
    // text is left.
    const QString beforeB = History()[1].toObject()["id"].toString();
    ASSERT_EQ(CallCli({"restore", notebook, "--generation", beforeB}).exitCode, 0);
    EXPECT_EQ(CallCliWithPassword({"list", notebook}, "pw\n").out, "A\n");
    EXPECT_EQ(Show("A", "pw\n"), "{\\rtf1 first}");

    // The restore kept the state it replaced as the newest version, so restoring index 0 undoes
    // it.
    const QString replaced = History()[0].toObject()["id"].toString();
    ASSERT_EQ(CallCli({"restore", notebook, "--generation", replaced}).exitCode, 0);
    EXPECT_EQ(CallCliWithPassword({"list", notebook}, "pw\n").out, "A\nB\n") << "the restore is undone";
    // An unknown version id is a failure with exit code 1.
    EXPECT_EQ(CallCli({"restore", notebook, "--generation", "no-such"}).exitCode, 1);
}

TEST_F(HistoryCli, RestoresOneArticleAskingForAnOlderPassword)
{
    ASSERT_EQ(CallCliWithPassword({"change-password", notebook}, "pw\nnew\n").exitCode, 0);
    // The password change added a version in front, so the one before A's second save has moved
    // from index 0 to 1.
    const QString withFirst = History()[1].toObject()["id"].toString(); // before A's second save
    // The first line is the notebook's current password, the second the older one that opens the
    // version.
    const CliRun run =
        CallCliWithPassword({"restore", notebook, "--generation", withFirst, "--title", "A"}, "new\npw\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Show("A", "new\n"), "{\\rtf1 first}");
    EXPECT_EQ(
        CallCliWithPassword({"restore", notebook, "--generation", withFirst, "--title", "A"}, "new\nwrong\n").exitCode,
        1);
}

TEST_F(HistoryCli, ListsAndRestoresADeletedArticle)
{
    ASSERT_EQ(CallCliWithPassword({"delete", notebook, "--title", "A"}, "pw\n").exitCode, 0);
    const CliRun listed = CallCliWithPassword({"history", notebook, "--deleted", "--json"}, "pw\n");
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    const QJsonArray deleted = QJsonDocument::fromJson(listed.out.toUtf8()).object()["deleted"].toArray();
    ASSERT_EQ(deleted.size(), 1) << "B is live, A once though three versions hold it";
    EXPECT_EQ(deleted[0].toObject()["title"].toString(), "A");
    // Of the versions that hold A, the newest is named: the one the delete itself replaced.
    EXPECT_EQ(deleted[0].toObject()["generation"].toString(), History()[0].toObject()["id"].toString());

    // Without --generation the article comes from the newest version that holds it, here with its
    // second text.
    const CliRun restored = CallCliWithPassword({"restore", notebook, "--title", "A"}, "pw\n");
    ASSERT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    // The article is added at the end, so the order is now B, A and not the one from before the
    // delete.
    EXPECT_EQ(CallCliWithPassword({"list", notebook}, "pw\n").out, "B\nA\n") << "back as a live article";
    EXPECT_EQ(Show("A", "pw\n"), "{\\rtf1 second}") << "as it was when deleted";
    // Once A is live again nothing counts as deleted, and the list is empty.
    EXPECT_EQ(CallCliWithPassword({"history", notebook, "--deleted"}, "pw\n").out, "");

    // A title that is live or in no version fails with 1. Exit code 2 is for arguments that do not
    // fit: neither a version nor a title, or --deleted together with --articles.
    EXPECT_EQ(CallCliWithPassword({"restore", notebook, "--title", "B"}, "pw\n").exitCode, 1) << "B is live";
    EXPECT_EQ(CallCliWithPassword({"restore", notebook, "--title", "Z"}, "pw\n").exitCode, 1);
    EXPECT_EQ(CallCli({"restore", notebook}).exitCode, 2);
    EXPECT_EQ(CallCliWithPassword({"history", notebook, "--deleted", "--articles"}, "pw\n").exitCode, 2);
}

TEST_F(HistoryCli, RestoresADeletedArticleFromANamedVersion)
{
    ASSERT_EQ(CallCliWithPassword({"delete", notebook, "--title", "B"}, "pw\n").exitCode, 0);
    // The newest version is the one replaced by the delete, so it still holds B.
    const QString withB = History()[0].toObject()["id"].toString();
    // One password is enough here, as the notebook and this version share it.
    ASSERT_EQ(CallCliWithPassword({"restore", notebook, "--generation", withB, "--title", "B"}, "pw\n").exitCode, 0);
    EXPECT_EQ(Show("B", "pw\n"), "{\\rtf1 bee}");
}
