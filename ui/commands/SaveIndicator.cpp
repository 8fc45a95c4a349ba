// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commands/SaveIndicator.h"

#include "core/Clock.h"
#include "session/NotebookSession.h"
#include "ui/platform/LongRun.h"

#include <QStatusBar>

SaveIndicator::SaveIndicator(NotebookSession& session, QStatusBar& statusBar) : QLabel(&statusBar)
{
    setObjectName(QStringLiteral("saveIndicator"));
    setAccessibleName(QStringLiteral("Save state"));
    statusBar.addPermanentWidget(this);
    QWidget* window = statusBar.window();
    session.SetWaiting([window](const std::function<bool()>& finished) {
        LongRun run(window, QStringLiteral("Saving…"));
        while (!finished())
            run.Step(0);
    });
    session.SetWriteWatch({[this] { Started(); }, [this](bool saved) { Ended(saved); }});
}

void SaveIndicator::Started()
{
    ++m_writes;
    setText(QStringLiteral("Saving…"));
}

void SaveIndicator::Ended(bool saved)
{
    if (--m_writes > 0)
        return;
    setText(saved ? "Saved " + Clock::Now().toString(QStringLiteral("HH:mm:ss")) : QString());
}
