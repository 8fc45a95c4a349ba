// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QUrl;
class QWidget;

// INFORMATION > Help: the installed manual, one HTML page made from the same
// source as the manual pages. It opens in the desktop's browser, or in a
// window of its own where no browser can open it.
namespace ManualWindow {

// Where the build and an installation put the manual: share/quillsafe/
// beside the folder of the program.
QString InstalledPath();
// `openInBrowser` is the desktop's opener (QDesktopServices::openUrl) but for
// tests; false means nothing could open the page.
void Show(QWidget* parent, const QString& path, const std::function<bool(const QUrl&)>& openInBrowser);

} // namespace ManualWindow
