// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Clock.h"
#include "core/NOTEBOOK_CORE.h"

#include <gtest/gtest.h>

namespace {

// Checks the clock that tests can stop and advance, together with the time stamps and file names
// derived from it. The test time is set through static functions and outlives a single test, so
// TearDown returns to real time even after a failed assertion.
class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::useRealTime(); }
};

TEST_F(ClockTest, TimeStampIsFourteenDigitsOfTheLocalTime)
{
    Clock::setTestTime(QDateTime(QDate(2024, 2, 29), QTime(7, 5, 9)));
    EXPECT_EQ(NOTEBOOK_CORE::MakeTimeStamp(), "20240229070509");
    // One day less eight seconds: 07:05:09 on the leap day becomes 07:05:01 on 1 March.
    Clock::advanceTestTime(24 * 60 * 60 * 1000 - 9 * 1000 + 1000);
    EXPECT_EQ(NOTEBOOK_CORE::MakeTimeStamp(), "20240301070501");
}

TEST_F(ClockTest, StoppedClockMovesOnlyWhenAdvanced)
{
    Clock::setTestTime(QDateTime(QDate(2030, 12, 31), QTime(23, 59, 59)));
    const qint64 start = Clock::MonotonicMs();
    EXPECT_EQ(Clock::MonotonicMs(), start);
    Clock::advanceTestTime(1500);
    EXPECT_EQ(Clock::MonotonicMs(), start + 1500);
    EXPECT_EQ(Clock::Now(), QDateTime(QDate(2031, 1, 1), QTime(0, 0, 0, 500)));
    // The half second is dropped from the name, not rounded.
    EXPECT_EQ(NOTEBOOK_CORE().MakeDefaultFileName(), "20310101000000.SP");
}

TEST_F(ClockTest, RealClockNeverGoesBackAfterATestTime)
{
    const qint64 before = Clock::MonotonicMs();
    Clock::setTestTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    EXPECT_GE(Clock::MonotonicMs(), before);
    Clock::useRealTime();
    EXPECT_GE(Clock::MonotonicMs(), before);
    EXPECT_LE(qAbs(Clock::Now().secsTo(QDateTime::currentDateTime())), 1);
}

} // namespace
