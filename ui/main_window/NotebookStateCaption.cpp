// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/NotebookStateCaption.h"

#include "core/NOTEBOOK_CORE.h"

#include <QWidget>

void ShowNotebookStateInCaption(QWidget& window, const NOTEBOOK_CORE& core)
{
    if (core.m_chosenPath.isEmpty())
        return;
    QString caption = core.WindowTitle();
    if (core.m_currentPassword.isEmpty() || core.m_currentPassword == core.m_defaultPassword)
        caption += QStringLiteral(" (no password)");
    if (!core.m_textEncoding.IsUtf8())
        caption += QStringLiteral(" (code page ") + core.m_textEncoding.Name() + QStringLiteral(")");
    window.setWindowTitle(caption);
}
