// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/FocusReturn.h"

#include <QApplication>

// Notes the focused control and the parent's window when made, and on destruction gives the focus
// to the first of them that can still take it.
FocusReturn::FocusReturn(QWidget* dialogParent)
    : m_control(QApplication::focusWidget()), m_window(dialogParent ? dialogParent->window() : nullptr)
{
}

FocusReturn::~FocusReturn()
{
    // A QPointer turns null when its widget is deleted, so a control deleted or hidden meanwhile
    // gives way to the window.
    QWidget* target = m_control && m_control->isVisible() ? m_control.data() : m_window.data();
    if (!target || !target->isVisible())
        return;
    target->window()->activateWindow();
    target->setFocus(Qt::OtherFocusReason);
}
