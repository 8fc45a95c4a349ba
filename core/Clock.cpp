// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Clock.h"

#include <QElapsedTimer>
#include <optional>

namespace {

// Gives the time from one of two sources: the system, or a stopped time that replaces both
// readings while g_testTime is set.
struct TestTime {
    QDateTime now;
    qint64 monotonicMs = 0;
};

std::optional<TestTime> g_testTime;

qint64 RealMonotonicMs()
{
    static const QElapsedTimer sinceFirstUse = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return sinceFirstUse.elapsed();
}

} // namespace

QDateTime Clock::Now() { return g_testTime ? g_testTime->now : QDateTime::currentDateTime(); }

qint64 Clock::MonotonicMs() { return g_testTime ? g_testTime->monotonicMs : RealMonotonicMs(); }

// The stopped count starts from the real one, so it does not jump back to zero when a test stops
// the clock.
void Clock::setTestTime(const QDateTime& now) { g_testTime = TestTime{now, RealMonotonicMs()}; }

void Clock::advanceTestTime(qint64 milliseconds)
{
    if (!g_testTime)
        setTestTime(QDateTime::currentDateTime());
    g_testTime->now = g_testTime->now.addMSecs(milliseconds);
    g_testTime->monotonicMs += milliseconds;
}

void Clock::useRealTime() { g_testTime.reset(); }
