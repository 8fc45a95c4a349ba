#pragma once

#include <functional>

class QContextMenuEvent;
class QMenu;
class QPoint;
class QWidget;

// Command numbers of the context menus' items. Both menus carry a "New
// Article", "Save Article" and "Search" of their own, under their own numbers.
namespace ContextMenuCommand {
// menu 139, "RICH_EDIT"
constexpr int EditorNewArticle = 32784;
constexpr int EditorSaveArticle = 32785;
constexpr int Undo = 32782;
constexpr int Redo = 32783;
constexpr int EditorSearch = 32801;
constexpr int Cut = 32790;
constexpr int Copy = 32791;
constexpr int CopyAll = 32806;
constexpr int Paste = 32792;
constexpr int Delete = 32793;
constexpr int SelectAll = 32805;
constexpr int SelectOneLine = 32807;
constexpr int ChangeTextColor = 32803;
constexpr int ChangeTextFont = 32804;
// menu 140, "INDEX"
constexpr int IndexNewFile = 32799;
constexpr int IndexOpenFile = 32800;
constexpr int IndexNewArticle = 32796;
constexpr int IndexSaveArticle = 32797;
constexpr int DeleteSelectedArticle = 32795;
constexpr int IndexSearch = 32794;
constexpr int IndexExit = 32798;
} // namespace ContextMenuCommand

// The editors' menu (139, "RICH_EDIT") and the index's menu (140, "INDEX").
// Every item is a QAction whose objectName names its command
// ("actionEditorSearch", "actionIndexSearch", "actionCopyAll", ...); choosing
// one calls the command callback with the item's command number. Both menus
// are children of the window.
class ContextMenus {
public:
    using CommandCallback = std::function<void(int commandId)>;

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
