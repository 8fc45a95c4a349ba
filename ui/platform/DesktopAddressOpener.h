// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;

// Opens an address with the desktop's program for it (browser, mail
// program). When nothing can open it, says so in a message box that shows
// the address, so the user can copy it elsewhere.
void OpenAddressOnDesktop(const QString& address);
