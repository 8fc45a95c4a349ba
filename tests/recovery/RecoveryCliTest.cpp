// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/CliRunner.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Runs the command line program on a real notebook file and checks the exit codes and output of
// its check and salvage commands. Before each test, SetUp makes a notebook with a password and
// saves three articles of the same body; ZeroBytes then spoils a stretch of that file in place.
// The articles are saved in the order One, Two, Three, and the stretch at 1200 costs only the
// first.
class RecoveryCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CallCli({"create", notebook}).exitCode, 0);
        ASSERT_EQ(CallCliWithPassword({"set-password", notebook}, "pw\n").exitCode, 0);
        const QString body = folders.path("body.txt");
        QFile file(body);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(300, 'x'));
        file.close();
        for (const char* title : {"One", "Two", "Three"})
            ASSERT_EQ(CallCliWithPassword({"save", notebook, "--title", title, "--text-file", body}, "pw\n").exitCode,
                      0);
    }

    void ZeroBytes(qsizetype from, qsizetype length)
    {
        QFile file(notebook);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        bytes.replace(from, length, QByteArray(length, '\0'));
        // readAll leaves the position at the end, so without the seek the write would append a
        // second copy.
        file.seek(0);
        file.write(bytes);
    }

    TestFolders folders;
    // Must stay declared after folders, because its initializer calls folders.path.
    QString notebook = folders.path("notes.SP");
};

} // namespace

TEST_F(RecoveryCli, CheckExitStatusAndJson)
{
    EXPECT_EQ(CallCliWithPassword({"check", notebook}, "pw\n").exitCode, 0);
    EXPECT_EQ(CallCliWithPassword({"check", notebook}, "nope\n").exitCode, 1);
    ZeroBytes(1200, 40);
    const CliRun damaged = CallCliWithPassword({"check", notebook, "--json"}, "pw\n");
    EXPECT_EQ(damaged.exitCode, 3);
    const QJsonObject report = QJsonDocument::fromJson(damaged.out.toUtf8()).object();
    EXPECT_EQ(report["health"].toString(), "file-damaged");
    // The reported offset is the start of the 32-digit block that holds byte 1200: 1200 / 32 gives
    // 37, and 37 * 32 is 1184.
    EXPECT_EQ(report["firstBadOffset"].toInt(), 1184);
}

TEST_F(RecoveryCli, SalvageWritesTheSurvivorsUnderTheSamePassword)
{
    const QFile::Permissions before = QFile::permissions(notebook);
    ZeroBytes(1200, 40);
    const QString out = folders.path("saved.SP");
    const CliRun refused = CallCliWithPassword({"salvage", notebook, out}, "nope\n");
    EXPECT_EQ(refused.exitCode, 1);
    // A refused run must leave no output, or the salvage below would stop at the existing file
    // just as the last check does.
    EXPECT_FALSE(QFile::exists(out));

    const CliRun run = CallCliWithPassword({"salvage", notebook, out}, "pw\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "recovered 2 articles, lost 1\n");
    EXPECT_EQ(CallCliWithPassword({"list", out}, "pw\n").out, "Two\nThree\n");
    EXPECT_EQ(CallCliWithPassword({"check", out}, "pw\n").exitCode, 0);
    EXPECT_EQ(QFile::permissions(notebook), before) << "the damaged file is left as it is";
    EXPECT_EQ(CallCliWithPassword({"salvage", notebook, out}, "pw\n").exitCode, 1) << "never overwrites";
}
