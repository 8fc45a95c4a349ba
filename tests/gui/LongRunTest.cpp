// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Clock.h"
#include "ui/platform/ClockTimer.h"
#include "ui/platform/LongRun.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks two helpers that depend on the program's clock: LongRun, which shows progress and offers
// a stop during long work, and ClockTimer. Both tests set a test time and advance it by hand, so
// nothing really waits. ShownProgress treats a hidden progress dialog like a missing one.
QProgressDialog* ShownProgress(const QWidget& window)
{
    auto* progress = window.findChild<QProgressDialog*>();
    return progress && progress->isVisible() ? progress : nullptr;
}

TEST(LongRunTest, ProgressComesAfterTwoSecondsOnTheClockAndStopEndsTheWork)
{
    QWidget window;
    window.show();
    Clock::setTestTime(QDateTime(QDate(2025, 6, 1), QTime(12, 0)));
    {
        // The inner block ends the run's life, so the checks after it see that its destruction
        // removed the dialog and the wait cursor.
        LongRun run(&window, "Exporting…", LongRun::Stop::Offered);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        Clock::advanceTestTime(1950);
        EXPECT_TRUE(run.Step(1, 10));
        EXPECT_EQ(ShownProgress(window), nullptr);
        // 1950 + 50 makes exactly 2000 ms, and the dialog is due at that moment, not after it.
        Clock::advanceTestTime(50);
        EXPECT_TRUE(run.Step(2, 10));
        QProgressDialog* progress = ShownProgress(window);
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->labelText(), "Exporting…");
        EXPECT_EQ(progress->value(), 2);

        QPushButton* stop = progress->findChild<QPushButton*>();
        ASSERT_NE(stop, nullptr);
        EXPECT_EQ(stop->text(), "Stop");
        QTest::mouseClick(stop, Qt::LeftButton);
        Clock::advanceTestTime(100);
        EXPECT_FALSE(run.Step(3, 10));
        EXPECT_FALSE(run.Callback()(4, 10)) << "stopped stays stopped";
    }
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ClockTimerTest, TimesOutOnceWhenTheClockPassesItsDeadline)
{
    Clock::setTestTime(QDateTime(QDate(2025, 6, 1), QTime(12, 0)));
    ClockTimer timer;
    int timeouts = 0;
    QObject::connect(&timer, &ClockTimer::Timeout, [&] { ++timeouts; });
    timer.Start(std::chrono::seconds(20));
    Clock::advanceTestTime(19999);
    ClockTimer::fireDue();
    EXPECT_EQ(timeouts, 0);
    // 19999 + 1 reaches the 20 seconds exactly, which already counts as due. Advancing the clock
    // is followed by fireDue, which delivers the timeout.
    Clock::advanceTestTime(1);
    ClockTimer::fireDue();
    EXPECT_EQ(timeouts, 1);
    EXPECT_FALSE(timer.IsActive());
    Clock::advanceTestTime(60000);
    ClockTimer::fireDue();
    EXPECT_EQ(timeouts, 1);

    timer.Start(std::chrono::seconds(1));
    timer.Stop();
    Clock::advanceTestTime(5000);
    ClockTimer::fireDue();
    EXPECT_EQ(timeouts, 1) << "a stopped timer never times out";
}

} // namespace
