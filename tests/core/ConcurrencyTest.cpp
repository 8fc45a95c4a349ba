// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoreFixture.h"

#include <csignal>
#include <QDir>
#include <QFile>
#include <sys/wait.h>
#include <unistd.h>

using Concurrency = CoreFixture;

namespace {

// Forks a child that runs `body` and exits; returns its pid.
template <typename Body>
pid_t Spawn(Body body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    return child;
}

int WaitFor(pid_t child)
{
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

} // namespace

TEST_F(Concurrency, TwoProcessesSavingAtOnceLoseNothing)
{
    const QString path = NewNotebook("shared.SP", QString("pw"));
    constexpr int kEach = 15;
    const auto writer = [&](const QString& prefix) {
        return Spawn([&] {
            NOTEBOOK_CORE mine;
            mine.m_currentPassword = "pw";
            for (int i = 0; i < kEach; ++i)
                mine.SaveArticleBody(path, prefix + QString::number(i), std::string(2000, 'x'));
        });
    };
    const pid_t a = writer("a"), b = writer("b");
    EXPECT_EQ(WaitFor(a), 0);
    EXPECT_EQ(WaitFor(b), 0);
    const QStringList titles = core->ListTitles(path);
    EXPECT_EQ(titles.size(), 2 * kEach);
    for (int i = 0; i < kEach; ++i) {
        EXPECT_TRUE(titles.contains("a" + QString::number(i)));
        EXPECT_TRUE(titles.contains("b" + QString::number(i)));
    }
}

// The writer's temporary file (hidden, beside the notebook, named after it)
// exists from the first byte written until the rename; killing the writer the
// moment it appears lands the kill in the middle of the write. On a busy
// machine the kill may still come after the rename: such a round proves
// nothing and is tried again.
TEST_F(Concurrency, KillInTheMiddleOfAWriteLeavesTheOldNotebook)
{
    const QString path = NewNotebook("big.SP", QString("pw"));
    const std::string body(2 << 20, 'b'); // each save rewrites megabytes: a long write
    core->SaveArticleBody(path, "base", body);
    const QDir folder(folders.path(QString()));
    const QStringList temporaryFiles{".big.SP.tmp-*"};
    int killedMidWrite = 0;
    for (int round = 0; round < 12 && killedMidWrite < 3; ++round) {
        const QStringList before = core->ListTitles(path);
        const QString title = "round" + QString::number(round);
        const pid_t child = Spawn([&] {
            NOTEBOOK_CORE mine;
            mine.m_currentPassword = "pw";
            mine.SaveArticleBody(path, title, body);
        });
        bool writing = false;
        while (!writing && ::waitpid(child, nullptr, WNOHANG) == 0)
            writing = !folder.entryList(temporaryFiles, QDir::Files | QDir::Hidden).isEmpty();
        ::kill(child, SIGKILL);
        WaitFor(child);
        const QStringList leftovers = folder.entryList(temporaryFiles, QDir::Files | QDir::Hidden);
        if (!writing || leftovers.isEmpty())
            continue; // the save ended before the kill
        ++killedMidWrite;
        EXPECT_EQ(core->ListTitles(path), before) << "the old notebook, whole";
        for (const QString& leftover : leftovers)
            QFile::remove(folder.filePath(leftover));
    }
    EXPECT_GT(killedMidWrite, 0) << "no kill landed in the middle of a write";
}
