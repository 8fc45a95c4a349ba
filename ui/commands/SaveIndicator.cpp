// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commands/SaveIndicator.h"

#include "core/Clock.h"
#include "session/NotebookSession.h"
#include "ui/platform/LongRun.h"

#include <QCoreApplication>
#include <QStatusBar>

SaveIndicator::SaveIndicator(NotebookSession& session, QStatusBar& statusBar) : QLabel(&statusBar), m_session(session)
{
    setObjectName(QStringLiteral("saveIndicator"));
    setAccessibleName(QCoreApplication::translate("SaveIndicator", "Save state"));
    statusBar.addPermanentWidget(this);
    QWidget* window = statusBar.window();
    m_session.SetWaiting([window](const std::function<bool()>& finished) {
        LongRun run(window, QCoreApplication::translate("SaveIndicator", "Saving…"));
        while (!finished())
            run.Step(0);
    });
}

void SaveIndicator::Started() { setText(QCoreApplication::translate("SaveIndicator", "Saving…")); }

void SaveIndicator::Ended(bool saved)
{
    if (m_session.Writing())
        return;
    setText(saved ? QCoreApplication::translate("SaveIndicator", "Saved %1")
                        .arg(Clock::Now().toString(QStringLiteral("HH:mm:ss")))
                  : QString());
}
