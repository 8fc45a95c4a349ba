// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/RecentNotebooksMenu.h"

#include "core/RecentNotebooks.h"

// Lists once at construction, so the menu has entries before it is first opened, and again on
// aboutToShow; each action hands its own path to Chosen.
RecentNotebooksMenu::RecentNotebooksMenu(QWidget* parent) : QMenu(tr("Recent Notebooks"), parent)
{
    setObjectName(QStringLiteral("menuRecentNotebooks"));
    connect(this, &QMenu::aboutToShow, this, &RecentNotebooksMenu::List);
    List();
}

// Numbered from 1 for the keyboard; a path's own "&" is shown as it is.
void RecentNotebooksMenu::List()
{
    clear();
    const QStringList paths = RecentNotebooks::List();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        QString text = path;
        // The path goes in last, so a "%2" inside it is not taken for a placeholder. As first
        // entry, "/a/R&D" becomes "&1 /a/R&&D", while the untouched copy in path is what Chosen
        // sends.
        QAction* action = addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(text.replace('&', QStringLiteral("&&"))));
        connect(action, &QAction::triggered, this, [this, path] { emit Chosen(path); });
    }
    if (paths.isEmpty())
        addAction(tr("No notebook opened yet"))->setEnabled(false);
}
