// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ProcessHardening.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// "Max core file size" of /proc/<pid>/limits: soft and hard limit.
QString CoreLimits(const QString& pid)
{
    QFile limits("/proc/" + pid + "/limits");
    if (!limits.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable");
    const QString text = QString::fromLatin1(limits.readAll());
    const auto match = QRegularExpression(R"(Max core file size\s+(\S+)\s+(\S+))").match(text);
    return match.hasMatch() ? match.captured(1) + " " + match.captured(2) : QStringLiteral("missing");
}

} // namespace

// Hardened in a child, so that this test program stays as it was (sanitizers
// and debuggers need it dumpable).
TEST(ProcessHardening, LeavesTheProcessNotDumpableWithoutCoreFiles)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        HardenProcess();
        const bool notDumpable = ::prctl(PR_GET_DUMPABLE) == 0;
        const bool noCore = CoreLimits(QStringLiteral("self")) == "0 0";
        ::_exit(notDumpable && noCore ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(::prctl(PR_GET_DUMPABLE), 1) << "the parent is untouched";
}

// The command-line program hardens itself before it asks for anything: while
// it waits for the password line its limits already forbid core files.
TEST(ProcessHardening, CommandLineProgramRunsWithoutCoreFiles)
{
    TestFolders folders;
    const QString notebook = folders.path("notes.SP");
    QProcess setup;
    setup.start(QUILLSAFE_BIN_DIR "/quillsafe-cli", {"create", notebook});
    ASSERT_TRUE(setup.waitForFinished(60000));
    setup.start(QUILLSAFE_BIN_DIR "/quillsafe-cli", {"--password-stdin", "set-password", notebook});
    setup.write("pw\n");
    setup.closeWriteChannel();
    ASSERT_TRUE(setup.waitForFinished(60000));
    ASSERT_EQ(setup.exitCode(), 0);

    QProcess cli;
    cli.start(QUILLSAFE_BIN_DIR "/quillsafe-cli", {"--password-stdin", "verify", notebook});
    ASSERT_TRUE(cli.waitForStarted());
    const QString pid = QString::number(cli.processId());
    // It waits for the password line, so it is running (and hardened) from start-up on.
    QString limits;
    for (int tries = 0; tries < 100 && limits != "0 0"; ++tries) {
        limits = CoreLimits(pid);
        QThread::msleep(10);
    }
    cli.write("pw\n");
    cli.closeWriteChannel();
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(limits, "0 0");
    EXPECT_EQ(cli.readAllStandardOutput(), "2\n");
}
