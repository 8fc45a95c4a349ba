// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <functional>

class QProgressDialog;
class QWidget;

// Long work on the window's thread, told by its steps: a busy cursor at
// once; past a delay measured on the program's clock (core/Clock), a
// window-modal progress dialog with the work's label, and a Stop button when
// the work can stop; the window's paint events served every few tens of
// milliseconds meanwhile. User input is not served, so no command starts in
// the middle of the work. Everything goes when the run ends, also by a throw.
class LongRun {
public:
    enum class Stop { No, Offered };
    static constexpr qint64 kProgressDelayMs = 2000;

    LongRun(QWidget* parent, const QString& label, Stop stop = Stop::No, qint64 progressDelayMs = kProgressDelayMs);
    ~LongRun();
    LongRun(const LongRun&) = delete;
    LongRun& operator=(const LongRun&) = delete;

    // A step is done: `done` of `total` (0: a total not known). False once
    // the user stopped the work.
    bool Step(int done, int total = 0);
    // The same with a label that counts what was done.
    bool Step(int done, int total, const QString& label);
    // The steps as a callback for work that reports through one.
    std::function<bool(int done, int total)> Callback();
    // Shows the progress dialog once its delay has passed, serving no
    // events: for work that runs off the window's thread (BackgroundRun).
    void ShowProgressWhenDue();

private:
    QWidget* m_parent;
    QString m_label;
    Stop m_stop;
    qint64 m_progressDelayMs;
    qint64 m_startedAt;
    qint64 m_lastServedAt = 0;
    bool m_stopped = false;
    QPointer<QProgressDialog> m_progress;
};
