// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/NotebookStateCaption.h"

#include "session/NotebookSession.h"
#include "ui/platform/WindowCaption.h"

#include <QWidget>

void ShowNotebookStateInCaption(QWidget& window, const NotebookSession& session)
{
    if (!session.IsOpen())
        return;
    QString caption = session.Core().WindowTitle();
    if (session.Unprotected())
        caption += QStringLiteral(" (no password)");
    if (!session.Encoding().IsUtf8())
        caption += QStringLiteral(" (code page ") + session.Encoding().Name() + QStringLiteral(")");
    ShowWindowCaption(window, caption);
}
