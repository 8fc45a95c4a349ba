// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/DesktopAddressOpener.h"

#include "ui/platform/MessageBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

// Hands the address to the desktop and is silent on success; a refusal brings up a message over
// the active window, with the address set apart below the text.
void OpenAddressOnDesktop(const QString& address)
{
    if (QDesktopServices::openUrl(QUrl(address)))
        return;
    MessageBox::Tell(QApplication::activeWindow(),
                     QCoreApplication::translate("DesktopAddressOpener", "No program could open this address:") + "\n\n"
                         + address);
}
