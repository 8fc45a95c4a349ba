// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/NotebookStateCaption.h"

#include "session/NotebookSession.h"
#include "ui/platform/WindowCaption.h"

#include <QCoreApplication>
#include <QWidget>

// Starts from the core's window title and appends one suffix for each state that applies, so a
// notebook with no password in a legacy code page shows both; with no notebook open the caption
// stays as it was.
void ShowNotebookStateInCaption(QWidget& window, const NotebookSession& session)
{
    if (!session.IsOpen())
        return;
    QString caption = session.Core().WindowTitle();
    if (session.Unprotected())
        caption += QCoreApplication::translate("NotebookStateCaption", " (no password)");
    if (!session.Encoding().IsUtf8())
        caption +=
            QCoreApplication::translate("NotebookStateCaption", " (code page %1)").arg(session.Encoding().Name());
    ShowWindowCaption(window, caption);
}
