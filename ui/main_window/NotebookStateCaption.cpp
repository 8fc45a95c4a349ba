// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/PasswordlessCaption.h"

#include "core/NOTEBOOK_CORE.h"

#include <QWidget>

void ShowPasswordStateInCaption(QWidget& window, const NOTEBOOK_CORE& core)
{
    if (core.m_chosenPath.isEmpty())
        return;
    const bool noPassword = core.m_currentPassword.isEmpty() || core.m_currentPassword == core.m_defaultPassword;
    window.setWindowTitle(core.WindowTitle() + (noPassword ? QStringLiteral(" (no password)") : QString()));
}
