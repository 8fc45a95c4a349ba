// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/ClockTimer.h"

#include "core/Clock.h"

#include <QList>

namespace {

// A timeout comes up to about one interval late: a 600 ms delay is noticed at the look near 750
// ms.
constexpr std::chrono::milliseconds kLookInterval{250};

QList<ClockTimer*>& RunningTimers()
{
    static QList<ClockTimer*> timers;
    return timers;
}

} // namespace

ClockTimer::ClockTimer(QObject* parent) : QObject(parent)
{
    m_look.setInterval(kLookInterval);
    connect(&m_look, &QTimer::timeout, this, &ClockTimer::TimeOutWhenDue);
}

ClockTimer::~ClockTimer() { Stop(); }

void ClockTimer::Start(std::chrono::milliseconds after)
{
    m_deadline = Clock::MonotonicMs() + after.count();
    m_look.start();
    // Starting a running timer just moves its deadline; a second entry would make fireDue look at
    // it twice.
    if (!RunningTimers().contains(this))
        RunningTimers().append(this);
}

void ClockTimer::Stop()
{
    m_deadline.reset();
    m_look.stop();
    RunningTimers().removeAll(this);
}

void ClockTimer::TimeOutWhenDue()
{
    if (!m_deadline || Clock::MonotonicMs() < *m_deadline)
        return;
    // Stopped before the signal, so that a slot may call Start again without this Stop undoing it.
    Stop();
    emit Timeout();
}

void ClockTimer::fireDue()
{
    // Walks a copy, because a timer that times out takes itself off the list and its slots may
    // start others.
    for (ClockTimer* timer : QList<ClockTimer*>(RunningTimers()))
        timer->TimeOutWhenDue();
}
