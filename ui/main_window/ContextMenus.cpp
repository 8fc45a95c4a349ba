// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/ContextMenus.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>
#include <span>

namespace {

// One item of a menu: a command, a separator (no text) or a submenu's
// first item (the submenu's title given).
struct MenuItem {
    // Untranslated source text. Null marks a separator, and the other two fields are then ignored.
    const char* text = nullptr;
    // Value-initialised to 0, which is no enumerator of CommandId. Only separators keep this
    // value, and BuildMenu skips them before reading it.
    CommandId command{};
    // Null puts the item directly in the menu. Neighbouring items with the same title here share
    // one submenu.
    const char* submenu = nullptr;
};

// With all fields at their defaults, its null text is what makes BuildMenu add a separator.
const MenuItem kSeparator{};

// The context string must match the one in the QT_TRANSLATE_NOOP marks below, otherwise the lookup
// finds no translation and returns the source text.
QString Translated(const char* text) { return QCoreApplication::translate("ContextMenus", text); }

// Walks the items in order and keeps the currently open submenu in `submenu`. The window becomes
// the menu's parent and deletes it. Texts are translated once, here, while object names stay
// untranslated.
QMenu* BuildMenu(QWidget& window, const char* title, std::span<const MenuItem> items,
                 const ContextMenus::CommandCallback& runCommand)
{
    auto* menu = new QMenu(Translated(title), &window);
    menu->setObjectName(title);
    QMenu* submenu = nullptr;
    for (const MenuItem& item : items) {
        if (!item.text) {
            menu->addSeparator();
            // Closes the running submenu, so an item after the separator starts a new one even
            // when it gives the same title.
            submenu = nullptr;
            continue;
        }
        QMenu* target = menu;
        if (item.submenu) {
            // A submenu is created for the first item of a run and reused by the next ones. In the
            // editors' menu, "Copy" opens the submenu "Copy", "Copy All" joins it, and "Paste",
            // having no submenu, ends it. Items of one submenu must therefore stand next to each
            // other in the table.
            if (!submenu || submenu->title() != Translated(item.submenu))
                submenu = menu->addMenu(Translated(item.submenu));
            target = submenu;
        } else {
            submenu = nullptr;
        }
        QAction* action = target->addAction(Translated(item.text));
        action->setObjectName(CommandObjectName(item.command));
        // Stores the numeric command in the action too, so code holding only the QAction can read
        // it back.
        action->setData(static_cast<int>(item.command));
        // The callback is captured by value because the reference passed in does not outlive the
        // constructor. With the action as context object, the connection goes away together with
        // the action.
        QObject::connect(action, &QAction::triggered, action,
                         [runCommand, command = item.command] { runCommand(command); });
    }
    return menu;
}

using C = CommandId;

// QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves it as it is; BuildMenu
// does the translating. The third field groups Copy with Copy All, and Select All with Select One
// Line.
const MenuItem kRichEditItems[]{
    kSeparator,
    {QT_TRANSLATE_NOOP("ContextMenus", "New Article"), C::EditorNewArticle},
    {QT_TRANSLATE_NOOP("ContextMenus", "Save Article"), C::EditorSaveArticle},
    kSeparator,
    {QT_TRANSLATE_NOOP("ContextMenus", "Undo"), C::Undo},
    {QT_TRANSLATE_NOOP("ContextMenus", "Redo"), C::Redo},
    kSeparator,
    {QT_TRANSLATE_NOOP("ContextMenus", "Search"), C::EditorSearch},
    kSeparator,
    {QT_TRANSLATE_NOOP("ContextMenus", "Cut"), C::Cut},
    {QT_TRANSLATE_NOOP("ContextMenus", "Copy"), C::Copy, QT_TRANSLATE_NOOP("ContextMenus", "Copy")},
    {QT_TRANSLATE_NOOP("ContextMenus", "Copy All"), C::CopyAll, QT_TRANSLATE_NOOP("ContextMenus", "Copy")},
    {QT_TRANSLATE_NOOP("ContextMenus", "Paste"), C::Paste},
    {QT_TRANSLATE_NOOP("ContextMenus", "Delete"), C::Delete},
    kSeparator,
    {QT_TRANSLATE_NOOP("ContextMenus", "Select All"), C::SelectAll, QT_TRANSLATE_NOOP("ContextMenus", "Select")},
    {QT_TRANSLATE_NOOP("ContextMenus", "Select One Line"), C::SelectOneLine,
     QT_TRANSLATE_NOOP("ContextMenus", "Select")},
    kSeparator,
    {QT_TRANSLATE_NOOP("ContextMenus", "Change Text Color"), C::ChangeTextColor},
    {QT_TRANSLATE_NOOP("ContextMenus", "Change Text Font"), C::ChangeTextFont},
    kSeparator,
    {QT_TRANSLATE_NOOP("ContextMenus", "Copy as Secret"), C::CopyAsSecret}};

// No item here names a submenu, so the menu is flat. New Article, Save Article and Search repeat
// texts of the editors' menu but carry the index's own commands.
const MenuItem kIndexItems[]{kSeparator,
                             {QT_TRANSLATE_NOOP("ContextMenus", "New File"), C::IndexNewFile},
                             {QT_TRANSLATE_NOOP("ContextMenus", "Open File"), C::IndexOpenFile},
                             kSeparator,
                             {QT_TRANSLATE_NOOP("ContextMenus", "New Article"), C::IndexNewArticle},
                             {QT_TRANSLATE_NOOP("ContextMenus", "Save Article"), C::IndexSaveArticle},
                             kSeparator,
                             {QT_TRANSLATE_NOOP("ContextMenus", "Delete Selected Article"), C::DeleteSelectedArticle},
                             kSeparator,
                             {QT_TRANSLATE_NOOP("ContextMenus", "Search"), C::IndexSearch},
                             kSeparator,
                             {QT_TRANSLATE_NOOP("ContextMenus", "Exit"), C::IndexExit}};

// Moves the widget's rectangle to screen coordinates before testing. A widget 100 pixels wide
// whose left edge is at x = 10 holds x from 10 to 109; 110 is outside.
bool ContainsGlobalPoint(const QWidget& widget, const QPoint& globalPoint)
{
    const QRect screenRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
    return screenRect.contains(globalPoint);
}

} // namespace

// The callback is handed to both builders in turn and each item copies it, so it must not be moved
// into the first call.
ContextMenus::ContextMenus(QWidget& window, CommandCallback runCommand)
    : m_richEditMenu(BuildMenu(window, QT_TRANSLATE_NOOP("ContextMenus", "RICH_EDIT"), kRichEditItems, runCommand)),
      m_indexMenu(BuildMenu(window, QT_TRANSLATE_NOOP("ContextMenus", "INDEX"), kIndexItems, runCommand))
{
}

// Compares rectangles only, without asking which widget is on top or has focus. The editors are
// tested first and would win where rectangles overlap.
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
    // popup() returns at once instead of waiting for a choice. The command arrives later, through
    // the triggered connection made in BuildMenu.
    if (menu)
        menu->popup(request.globalPos());
    return menu;
}
