// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/platform/ClockTimer.h"
#include "ui/platform/LongRun.h"

#include <QString>

class QWidget;

// Work running off the window's thread (the session's writer) while the
// window goes on serving events, told as LongRun tells long work: a busy
// cursor at once and, past LongRun's delay on the program's clock, its
// window-modal progress dialog. Everything goes when the run ends.
class BackgroundRun {
public:
    BackgroundRun(QWidget* parent, const QString& label);
    BackgroundRun(const BackgroundRun&) = delete;
    BackgroundRun& operator=(const BackgroundRun&) = delete;

private:
    LongRun m_run;
    ClockTimer m_progressDue;
};
