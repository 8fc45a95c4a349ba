// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// Sets the window's caption with Qt's placeholder "[*]" after the text: the
// caption then shows an asterisk while the window is marked as modified
// (QWidget::setWindowModified), as a changed, unsaved article makes it.
void ShowWindowCaption(QWidget& window, const QString& text);
