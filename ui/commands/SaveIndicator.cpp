// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commands/SaveIndicator.h"

#include "core/Clock.h"
#include "session/NotebookSession.h"
#include "ui/platform/LongRun.h"

#include <QCoreApplication>
#include <QStatusBar>

// Shows the state of the session's writes in the status bar and supplies the session's way of
// waiting for them. The constructor hands the session two hooks: one steps a LongRun until the
// session reports that it has finished, the other calls Started and Ended, which share the count
// m_writes. The hooks keep pointers to this label and its window, so both must exist for as long
// as the session may call them.
SaveIndicator::SaveIndicator(NotebookSession& session, QStatusBar& statusBar) : QLabel(&statusBar)
{
    setObjectName(QStringLiteral("saveIndicator"));
    setAccessibleName(QCoreApplication::translate("SaveIndicator", "Save state"));
    statusBar.addPermanentWidget(this);
    QWidget* window = statusBar.window();
    session.SetWaiting([window](const std::function<bool()>& finished) {
        LongRun run(window, QCoreApplication::translate("SaveIndicator", "Saving…"));
        while (!finished())
            run.Step(0);
    });
    session.SetWriteWatch({[this] { Started(); }, [this](bool saved) { Ended(saved); }});
}

void SaveIndicator::Started()
{
    ++m_writes;
    setText(QCoreApplication::translate("SaveIndicator", "Saving…"));
}

void SaveIndicator::Ended(bool saved)
{
    // With two writes under way the first end takes the count from 2 to 1 and "Saving…" stays; the
    // second takes it to 0, and its result alone decides the text.
    if (--m_writes > 0)
        return;
    setText(saved ? QCoreApplication::translate("SaveIndicator", "Saved %1")
                        .arg(Clock::Now().toString(QStringLiteral("HH:mm:ss")))
                  : QString());
}
