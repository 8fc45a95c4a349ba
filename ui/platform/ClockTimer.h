// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <optional>

// A single-shot timer that runs on the program's clock (core/Clock), not on
// the system's: it looks at the clock a few times a second and times out
// once the clock has passed its deadline. Tests stop the clock, advance it,
// and let every running timer look at once (fireDue) instead of waiting.
class ClockTimer : public QObject {
    Q_OBJECT

public:
    explicit ClockTimer(QObject* parent = nullptr);
    ~ClockTimer() override;

    void Start(std::chrono::milliseconds after);
    void Stop();
    bool IsActive() const { return m_deadline.has_value(); }

    // ---- test hook: every running timer whose deadline the clock passed times out now ----
    static void fireDue();

signals:
    void Timeout();

private:
    void TimeOutWhenDue();

    QTimer m_look;
    std::optional<qint64> m_deadline; // on Clock::MonotonicMs
};
