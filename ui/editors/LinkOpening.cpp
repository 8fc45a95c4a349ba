// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editors/LinkOpening.h"

#include "core/NOTEBOOK_CORE.h"
#include "ui/platform/MessageBox.h"

#include <QCoreApplication>
#include <QUrl>

// Sorts clicked addresses by their scheme, compared in lower case, into those opened at once and
// those that need a Yes first; an address without any scheme belongs to the second kind.
bool OpensWithoutQuestion(const QString& address)
{
    const QString scheme = QUrl(address).scheme().toLower();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https") || scheme == QStringLiteral("mailto");
}

void OpenClickedLink(QWidget* parent, const QString& address)
{
    const QString question =
        QCoreApplication::translate("LinkOpening", "This link is not a web page or mail address. Open it?") + "\n\n"
        + address;
    // The question is asked only when the first test fails, and any answer other than Yes opens
    // nothing.
    if (OpensWithoutQuestion(address)
        || MessageBox::Ask(parent, question, MessageBox::Answer::No) == MessageBox::Answer::Yes)
        NOTEBOOK_CORE::OpenUrl(address);
}
