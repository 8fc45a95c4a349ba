// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliFixture.h"

#include "core/PreferenceList.h"

#include <csignal>

class CliPasswordCommand : public CliFixture {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
        ASSERT_EQ(WithPassword({"set-password", notebook}, "pw\n").exitCode, 0);
        ASSERT_EQ(WithPassword({"save", notebook, "--title", "T", "--text-file", File("t.txt", "x")}, "pw\n").exitCode,
                  0);
    }

    CliRun List(const QString& passwordCommand)
    {
        return Call({"--password-command", passwordCommand, "list", notebook});
    }
};

TEST_F(CliPasswordCommand, OnlyTheFirstLineIsReadAndAnAgentHoldingTheOutputDoesNotStallIt)
{
    EXPECT_EQ(List("printf 'pw\\r\\nsecond line\\n'").out, "T\n");
    EXPECT_EQ(List("yes pw").out, "T\n") << "endless output: the pipe is closed after the first line";

    // A password manager that leaves an agent behind, still holding its output.
    const QString agentPid = folders.path("agent.pid");
    const CliRun withAgent = List("sleep 1000 & echo $! > '" + agentPid + "'; echo pw");
    QFile pidFile(agentPid);
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    ::kill(pidFile.readAll().trimmed().toInt(), SIGKILL);
    EXPECT_TRUE(withAgent.finished) << "it waited for the agent";
    EXPECT_EQ(withAgent.exitCode, 0) << withAgent.err.toStdString();
    EXPECT_EQ(withAgent.out, "T\n");
}

TEST_F(CliPasswordCommand, FailuresAreRefusalsThatSayWhy)
{
    struct Case {
        QString command;
        const char* err;
    };
    const Case cases[] = {
        {"true", "quillsafe-cli: the password command gave no password\n"},
        {"echo", "quillsafe-cli: the password command gave no password\n"},
        {"echo pw; exit 3", "quillsafe-cli: the password command failed with exit status 3\n"},
        {"kill -TERM $$", "quillsafe-cli: the password command was ended by signal 15\n"},
        {"head -c 4097 /dev/zero | tr '\\0' a; echo",
         "quillsafe-cli: the password command gave a line longer than 4096 bytes; it was not used\n"},
        {"echo wrong", "quillsafe-cli: Invalid Password.\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = List(c.command);
        EXPECT_EQ(run.exitCode, 1) << c.command.toStdString();
        EXPECT_EQ(run.err, c.err) << c.command.toStdString();
        EXPECT_EQ(run.out, "") << c.command.toStdString();
    }
    EXPECT_EQ(List("head -c 4096 /dev/zero | tr '\\0' a; echo").err, "quillsafe-cli: Invalid Password.\n")
        << "a line of exactly the limit is taken whole";
}

TEST_F(CliPasswordCommand, ACommandPastTheTimeLimitIsEndedAndNamed)
{
    ASSERT_TRUE(Preferences::Set(PreferenceList::kPasswordCommandSeconds, 1));
    for (const char* command : {"exec sleep 1000", "echo pw; exec sleep 1000"}) {
        const CliRun run = List(command);
        EXPECT_TRUE(run.finished) << command;
        EXPECT_EQ(run.exitCode, 1) << command;
        EXPECT_EQ(run.err,
                  "quillsafe-cli: the password command did not finish within 1 s (\"Password command time "
                  "limit (s)\"); it was ended\n")
            << command;
    }
}
