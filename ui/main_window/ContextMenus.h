// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/main_window/CommandId.h"

#include <functional>

class QContextMenuEvent;
class QMenu;
class QPoint;
class QWidget;

// The editors' menu (139, "RICH_EDIT") and the index's menu (140, "INDEX").
// Every item is a QAction of the menu, named CommandObjectName of its command
// ("actionEditorSearch", "actionIndexSearch", "actionCopyAll", ...); choosing
// one calls the command callback with the item's command. Both menus are
// children of the window.
class ContextMenus {
public:
    using CommandCallback = std::function<void(CommandId)>;

    ContextMenus(QWidget& window, CommandCallback runCommand);

    QMenu& RichEditMenu() const { return *m_richEditMenu; }
    QMenu& IndexMenu() const { return *m_indexMenu; }

    // The menu for a point in screen coordinates: the editors' menu inside
    // the title or body editor, the index's menu inside the index, none
    // elsewhere. Each control's rectangle holds its left and top edges but
    // not its right and bottom ones.
    QMenu* MenuAt(const QPoint& globalPoint, const QWidget& titleEdit, const QWidget& bodyEdit,
                  const QWidget& indexList) const;

    // Pops up the menu for a context-menu request and returns it; a request
    // from the keyboard, or one outside the three controls, shows nothing.
    QMenu* Show(const QContextMenuEvent& request, const QWidget& titleEdit, const QWidget& bodyEdit,
                const QWidget& indexList) const;

private:
    QMenu* m_richEditMenu;
    QMenu* m_indexMenu;
};
