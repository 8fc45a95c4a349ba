// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>

// TOOLS > "Recent Notebooks": the notebooks last opened, newest first, listed
// anew each time the menu opens.
class RecentNotebooksMenu : public QMenu {
    Q_OBJECT

public:
    explicit RecentNotebooksMenu(QWidget* parent);

signals:
    void Chosen(const QString& path);

private:
    void List();
};
