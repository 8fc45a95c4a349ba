// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

// Gives the keyboard focus back when a modal dialog or message box closes:
// to the control that had it when the dialog opened, or else to the
// dialog's parent window. Without it the main window is left with no focus
// after some boxes, and every shortcut stays dead until a click.
class FocusReturn {
public:
    explicit FocusReturn(QWidget* dialogParent);
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> m_control;
    QPointer<QWidget> m_window;
};
