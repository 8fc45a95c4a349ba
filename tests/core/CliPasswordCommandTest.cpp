// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliFixture.h"

#include "core/PreferenceList.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

// Checks the two ways to hand quillsafe-cli a password without typing it: the first line printed
// by a --password-command, and the first line of standard input with --password-stdin. SetUp
// leaves a notebook under the password "pw" that holds one article titled T, so the output "T\n"
// proves that the password was read correctly. List runs the list command with a given shell
// command as the source. The tests then vary what that source does: too much output, none,
// failure, helpers left running, or no end at all.
class CliPasswordCommand : public CliFixture {
protected:
    void SetUp() override
    {
        // The order matters: the notebook starts without a password, and once it has one, the save
        // has to give it.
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
    // The password is accepted although its line ends in \r\n, so the carriage return is dropped
    // along with the line break.
    EXPECT_EQ(List("printf 'pw\\r\\nsecond line\\n'").out, "T\n");
    EXPECT_EQ(List("yes pw").out, "T\n") << "endless output: the pipe is closed after the first line";

    // A password manager that leaves an agent behind, still holding its output.
    const QString agentPid = folders.path("agent.pid");
    // The sleep inherits the command's output and holds it open, so waiting for the end of the
    // output would take 1000 seconds. $! is its process number, stored so that the test can end
    // it.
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
    // true prints nothing and echo an empty line, and both count as no password. "echo pw; exit 3"
    // prints the right password, yet the failed status decides.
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
    // The proof is which error comes: a line of 4096 bytes is tried and found wrong, one of 4097
    // is not tried.
    EXPECT_EQ(List("head -c 4096 /dev/zero | tr '\\0' a; echo").err, "quillsafe-cli: Invalid Password.\n")
        << "a line of exactly the limit is taken whole";
}

namespace {

// Whether the process runs still (a zombie left to a parent that does not reap counts as ended).
bool Running(const QString& pid)
{
    QFile stat("/proc/" + pid + "/stat");
    // An empty number would give /proc//stat, the statistics of the whole system, which does open;
    // hence the check before it.
    if (pid.isEmpty() || !stat.open(QIODevice::ReadOnly))
        return false;
    // The process name stands in parentheses and may hold spaces or a ")" itself, so the search
    // starts from the end. In "12 (sleep) S 1" the letter two places after the last ")" is the
    // state, S.
    const QByteArray fields = stat.readAll();
    return fields.mid(fields.lastIndexOf(')') + 2, 1) != "Z";
}

} // namespace

TEST_F(CliPasswordCommand, ACommandPastTheTimeLimitIsEndedWithWhatItStartedAndNamed)
{
    ASSERT_TRUE(Preferences::Set(PreferenceList::kPasswordCommandSeconds, 1));
    const QString agentPid = folders.path("agent.pid");
    const QString startAgent = "sleep 1000 & echo $! > '" + agentPid + "'; ";
    // exec puts sleep in the place of the shell, so the command itself overruns the limit. In the
    // second case pw is already printed, but a command that does not end is refused all the same.
    for (const QString& command : {startAgent + "exec sleep 1000", startAgent + "echo pw; exec sleep 1000"}) {
        const CliRun run = List(command);
        const QString agent = QString::fromLatin1(Bytes(agentPid).trimmed());
        // The state is noted before the kill, so the check below still tells what the program left
        // behind.
        const bool agentRunning = Running(agent);
        if (agentRunning)
            ::kill(agent.toInt(), SIGKILL);
        EXPECT_TRUE(run.finished) << command.toStdString();
        EXPECT_EQ(run.exitCode, 1) << command.toStdString();
        EXPECT_EQ(run.err,
                  "quillsafe-cli: the password command did not finish within 1 s (\"Password command time "
                  "limit (s)\"); it was ended\n")
            << command.toStdString();
        EXPECT_FALSE(agentRunning) << "its process group is ended with it: " << command.toStdString();
    }
}

TEST_F(CliPasswordCommand, APasswordLineOnStandardInputIsBoundedAndWhatFollowsItIsLeft)
{
    const CliRun tooLong = Call({"--password-stdin", "list", notebook}, QByteArray(5000, 'p') + "\n");
    EXPECT_EQ(tooLong.exitCode, 1);
    EXPECT_EQ(tooLong.err, "quillsafe-cli: the password line is longer than 4096 bytes; it was not used\n");
    // /dev/zero takes the place of standard input. It never yields a line break, so only the
    // length limit can stop the reading.
    const CliRun endless = Call({"--password-stdin", "list", notebook}, {}, [] {
        const int zero = ::open("/dev/zero", O_RDONLY);
        ::dup2(zero, STDIN_FILENO);
    });
    EXPECT_TRUE(endless.finished) << "a line without end is not read for ever";
    EXPECT_EQ(endless.exitCode, 1);
    EXPECT_EQ(endless.err, tooLong.err);

    // The line break after pw ends the password; import then takes the rest of the same stream as
    // its file.
    ASSERT_EQ(
        Call({"--password-stdin", "import", notebook, "-", "--title", "Piped"}, "pw\r\nafter the line\n").exitCode, 0);
    EXPECT_EQ(Call({"--password-stdin", "show", notebook, "--title", "Piped", "--plain"}, "pw\n").out,
              "after the line\n");
}
