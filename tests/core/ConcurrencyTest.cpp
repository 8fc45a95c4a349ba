#include "CoreFixture.h"

#include <csignal>
#include <random>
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

TEST_F(Concurrency, KillDuringLargeSaveLeavesOldOrNewNotebook)
{
    const QString path = NewNotebook("big.SP", QString("pw"));
    const std::string body(4 << 20, 'b'); // each save rewrites several megabytes
    core->SaveArticleBody(path, "base", body);
    std::mt19937 random(7);
    int sawNew = 0;
    for (int round = 0; round < 12; ++round) {
        const QString title = "round" + QString::number(round);
        const pid_t child = Spawn([&] {
            NOTEBOOK_CORE mine;
            mine.m_currentPassword = "pw";
            mine.SaveArticleBody(path, title, body);
        });
        ::usleep(std::uniform_int_distribution<int>(0, 400000)(random));
        ::kill(child, SIGKILL);
        WaitFor(child);
        const QStringList titles = core->ListTitles(path); // throws if the file were broken
        EXPECT_TRUE(titles.contains("base"));
        sawNew += titles.contains(title);
    }
    RecordProperty("saves that finished before the kill", sawNew);
}
