// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/LongRun.h"

#include "core/Clock.h"

#include <QApplication>
#include <QProgressDialog>

namespace {

// The shortest gap between two servings of events; steps that come sooner cost little more than a
// clock reading.
constexpr qint64 kServeEventsEveryMs = 40;

} // namespace

LongRun::LongRun(QWidget* parent, const QString& label, Stop stop, qint64 progressDelayMs)
    : m_parent(parent),
      m_label(label),
      m_stop(stop),
      m_progressDelayMs(progressDelayMs),
      m_startedAt(Clock::MonotonicMs())
{
    // Override cursors form a stack: this push is matched by the one restore in the destructor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

LongRun::~LongRun()
{
    // The QPointer is null if the parent has already destroyed the dialog, and deleting null does
    // nothing.
    delete m_progress;
    QApplication::restoreOverrideCursor();
}

bool LongRun::Step(int done, int total) { return Step(done, total, m_label); }

bool LongRun::Step(int done, int total, const QString& label)
{
    const qint64 elapsed = Clock::MonotonicMs() - m_startedAt;
    // Both values count from the start of the run: after a serving at 100 ms, a step at 130
    // returns the stored answer and one at 140 serves again.
    if (elapsed - m_lastServedAt < kServeEventsEveryMs)
        return !m_stopped;
    m_lastServedAt = elapsed;
    ShowProgressWhenDue();
    if (m_progress) {
        m_progress->setLabelText(label);
        m_progress->setRange(0, total);
        m_progress->setValue(total > 0 ? done : 0);
    }
    // Once the window-modal dialog stands in front, its Stop button is the only input that can arrive.
    const bool stopReachable = m_progress && m_stop == Stop::Offered;
    // Excluded input stays queued rather than being discarded, and is delivered when events are
    // next processed without the flag.
    QCoreApplication::processEvents(stopReachable ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    // Once set, the flag stays set, so every later step also returns false, even one that serves
    // no events.
    m_stopped = m_stopped || (m_progress && m_progress->wasCanceled());
    return !m_stopped;
}

void LongRun::ShowProgressWhenDue()
{
    if (m_progress || Clock::MonotonicMs() - m_startedAt < m_progressDelayMs)
        return;
    m_progress = new QProgressDialog(m_parent);
    m_progress->setWindowTitle(m_label);
    m_progress->setAccessibleName(m_label);
    m_progress->setLabelText(m_label);
    m_progress->setRange(0, 0); // no total known until a step tells one
    if (m_stop == Stop::Offered)
        m_progress->setCancelButtonText(QCoreApplication::translate("LongRun", "Stop"));
    else
        m_progress->setCancelButton(nullptr);
    // Without these two settings the dialog would reset and hide on reaching its maximum, although
    // more steps may follow.
    m_progress->setAutoReset(false);
    m_progress->setAutoClose(false);
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->show();
}

std::function<bool(int, int)> LongRun::Callback()
{
    // The callback holds a bare pointer to this run, so it must not be called after the run is
    // destroyed.
    return [this](int done, int total) { return Step(done, total); };
}
