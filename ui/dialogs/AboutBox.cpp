// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/AboutBox.h"

#include "core/NOTEBOOK_CORE.h"
#include "crypto/CipherLibrary.h"
#include "storage/NotebookFormat.h"
#include "ui/platform/MessageBox.h"

#include <QCoreApplication>

namespace AboutBox {

namespace {

// Puts together the product, licence and library details and shows them in a box with two buttons.
// Show compares the index of the chosen button with these enumerators, so they must keep the order
// of its button list: 0 is the web page, 1 is Close.
enum Button { kWebPage, kClose };

} // namespace

QString Text(const NOTEBOOK_CORE& core)
{
    // One arg() call fills %1 to %7 in the order of its values, so a percent sign in a title or
    // address is not read as a placeholder. qVersion() gives the Qt library loaded at run time,
    // not the one compiled against.
    return QCoreApplication::translate("AboutBox",
                                       "%1 %2\n\n"
                                       "Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later). "
                                       "This program comes with no warranty.\n"
                                       "Source: %3\n"
                                       "Web page: %4\n\n"
                                       "Runs with Qt %5, Crypto++ %6 and pugixml %7.")
        .arg(core.m_productTitle, QCoreApplication::applicationVersion(), QStringLiteral(QUILLSAFE_SOURCE_ADDRESS),
             core.AboutPageAddress(), QString::fromLatin1(qVersion()), CipherLibraryVersion(),
             QString::fromStdString(NotebookFormat::XmlLibraryVersion()));
}

void Show(QWidget* parent, const NOTEBOOK_CORE& core)
{
    // Close is passed for both of the last two arguments, so the page opens only when its own
    // button is chosen.
    if (MessageBox::Choose(
            parent, Text(core),
            {QCoreApplication::translate("AboutBox", "Web page"), QCoreApplication::translate("AboutBox", "Close")},
            kClose, kClose)
        == kWebPage)
        core.OpenAboutPage();
}

} // namespace AboutBox
