// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/WindowCaption.h"

#include <QWidget>

// Qt removes the marker from the displayed title while the window is unmodified.
void ShowWindowCaption(QWidget& window, const QString& text) { window.setWindowTitle(text + QStringLiteral("[*]")); }
