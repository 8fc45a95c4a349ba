// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/ContextMenus.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QWidget>
#include <span>

namespace {

// One item of a menu: a command, a separator (no text) or a submenu's
// first item (the submenu's title given).
struct MenuItem {
    const char* text = nullptr;
    CommandId command{};
    const char* submenu = nullptr;
};

const MenuItem kSeparator{};

QMenu* BuildMenu(QWidget& window, const char* title, std::span<const MenuItem> items,
                 const ContextMenus::CommandCallback& runCommand)
{
    auto* menu = new QMenu(title, &window);
    menu->setObjectName(title);
    QMenu* submenu = nullptr;
    for (const MenuItem& item : items) {
        if (!item.text) {
            menu->addSeparator();
            submenu = nullptr;
            continue;
        }
        QMenu* target = menu;
        if (item.submenu) {
            if (!submenu || submenu->title() != item.submenu)
                submenu = menu->addMenu(item.submenu);
            target = submenu;
        } else {
            submenu = nullptr;
        }
        QAction* action = target->addAction(item.text);
        action->setObjectName(CommandObjectName(item.command));
        action->setData(static_cast<int>(item.command));
        QObject::connect(action, &QAction::triggered, action,
                         [runCommand, command = item.command] { runCommand(command); });
    }
    return menu;
}

using C = CommandId;

const MenuItem kRichEditItems[]{kSeparator,
                                {"New Article", C::EditorNewArticle},
                                {"Save Article", C::EditorSaveArticle},
                                kSeparator,
                                {"Undo", C::Undo},
                                {"Redo", C::Redo},
                                kSeparator,
                                {"Search", C::EditorSearch},
                                kSeparator,
                                {"Cut", C::Cut},
                                {"Copy", C::Copy, "Copy"},
                                {"Copy All", C::CopyAll, "Copy"},
                                {"Paste", C::Paste},
                                {"Delete", C::Delete},
                                kSeparator,
                                {"Select All", C::SelectAll, "Select"},
                                {"Select One Line", C::SelectOneLine, "Select"},
                                kSeparator,
                                {"Change Text Color", C::ChangeTextColor},
                                {"Change Text Font", C::ChangeTextFont},
                                kSeparator,
                                {"Copy as Secret", C::CopyAsSecret}};

const MenuItem kIndexItems[]{kSeparator,
                             {"New File", C::IndexNewFile},
                             {"Open File", C::IndexOpenFile},
                             kSeparator,
                             {"New Article", C::IndexNewArticle},
                             {"Save Article", C::IndexSaveArticle},
                             kSeparator,
                             {"Delete Selected Article", C::DeleteSelectedArticle},
                             kSeparator,
                             {"Search", C::IndexSearch},
                             kSeparator,
                             {"Exit", C::IndexExit}};

bool ContainsGlobalPoint(const QWidget& widget, const QPoint& globalPoint)
{
    const QRect screenRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
    return screenRect.contains(globalPoint);
}

} // namespace

ContextMenus::ContextMenus(QWidget& window, CommandCallback runCommand)
    : m_richEditMenu(BuildMenu(window, "RICH_EDIT", kRichEditItems, runCommand)),
      m_indexMenu(BuildMenu(window, "INDEX", kIndexItems, runCommand))
{
}

QMenu* ContextMenus::MenuAt(const QPoint& globalPoint, const QWidget& titleEdit, const QWidget& bodyEdit,
                            const QWidget& indexList) const
{
    if (ContainsGlobalPoint(titleEdit, globalPoint) || ContainsGlobalPoint(bodyEdit, globalPoint))
        return m_richEditMenu;
    if (ContainsGlobalPoint(indexList, globalPoint))
        return m_indexMenu;
    return nullptr;
}

QMenu* ContextMenus::Show(const QContextMenuEvent& request, const QWidget& titleEdit, const QWidget& bodyEdit,
                          const QWidget& indexList) const
{
    if (request.reason() == QContextMenuEvent::Keyboard)
        return nullptr;
    QMenu* menu = MenuAt(request.globalPos(), titleEdit, bodyEdit, indexList);
    if (menu)
        menu->popup(request.globalPos());
    return menu;
}
