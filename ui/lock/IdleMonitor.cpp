// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lock/IdleMonitor.h"

#include "core/Clock.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

// Stamps the time of the last input and compares it with the clock every few seconds, so a timeout
// is noticed up to one interval late.
constexpr std::chrono::seconds kCheckInterval{5};

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress: return true;
    default: return false;
    }
}

} // namespace

IdleMonitor::IdleMonitor(QObject* parent) : QObject(parent), m_lastInput(Clock::MonotonicMs())
{
    // On the application object the filter sees the input of every window and dialog, not just one
    // widget's.
    QCoreApplication::instance()->installEventFilter(this);
    m_check.setInterval(kCheckInterval);
    connect(&m_check, &QTimer::timeout, this, &IdleMonitor::checkIdle);
}

void IdleMonitor::SetTimeout(Timeout timeout)
{
    m_timeout = std::move(timeout);
    // The periodic check starts here; until then no timeout is reported.
    m_check.start();
    Restart();
}

void IdleMonitor::Restart()
{
    m_lastInput = Clock::MonotonicMs();
    m_reported = false;
}

void IdleMonitor::checkIdle()
{
    const std::chrono::minutes timeout = m_timeout();
    const std::chrono::milliseconds idle(Clock::MonotonicMs() - m_lastInput);
    // With 5 minutes set, 299,999 ms idle is still too short and 300,000 is enough.
    if (timeout.count() == 0 || m_reported || idle < timeout)
        return;
    // Set before the signal, so that a Restart() from a slot is not undone.
    m_reported = true;
    emit IdleTimeoutReached();
}

bool IdleMonitor::eventFilter(QObject* watched, QEvent* event)
{
    if (IsUserInput(event->type()))
        Restart();
    return QObject::eventFilter(watched, event);
}
