// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QtGlobal>

// The program's time: local wall-clock time for timestamps and a monotonic
// millisecond count for delays. Tests stop it at a chosen moment and move it
// by hand, so that no test waits for real time and a timestamp is exact.
class Clock {
public:
    static QDateTime Now();
    // Milliseconds since an arbitrary start; never goes back.
    static qint64 MonotonicMs();

    // ---- test hooks ----
    // Stops the clock at `now`; both readings then move only by advanceTestTime.
    static void setTestTime(const QDateTime& now);
    static void advanceTestTime(qint64 milliseconds);
    static void useRealTime();
};
