// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/BackgroundRun.h"

#include <chrono>

// Shows the run as busy from construction on, and arms a single-shot timer that asks for the
// progress dialog once kProgressDelayMs has passed.
BackgroundRun::BackgroundRun(QWidget* parent, const QString& label) : m_run(parent, label)
{
    // The timer is declared after m_run and so destroyed before it; the lambda cannot reach a dead
    // m_run.
    QObject::connect(&m_progressDue, &ClockTimer::Timeout, &m_progressDue, [this] { m_run.ShowProgressWhenDue(); });
    m_progressDue.Start(std::chrono::milliseconds(LongRun::kProgressDelayMs));
}
