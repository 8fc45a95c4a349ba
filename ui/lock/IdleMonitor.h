// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

// Notices when the user has given the program no input (keys, mouse, wheel,
// touch) for a set time, measured on the program's clock (core/Clock).
class IdleMonitor : public QObject {
    Q_OBJECT

public:
    // Read at every check, so that a changed preference counts at once; 0 is never.
    using Timeout = std::function<std::chrono::minutes()>;

    explicit IdleMonitor(QObject* parent = nullptr);

    void SetTimeout(Timeout timeout);
    // Counts from now, as after an input (when the window is unlocked).
    void Restart();

    // ---- test hook: what the periodic check does ----
    void checkIdle();

signals:
    // Once per stretch without input.
    void IdleTimeoutReached();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Timeout m_timeout = [] { return std::chrono::minutes(0); };
    qint64 m_lastInput; // on Clock::MonotonicMs
    bool m_reported = false;
    QTimer m_check;
};
