// SPDX-License-Identifier: GPL-3.0-or-later
#include "TwoEditorsWindow.h"
#include "ui/main_window/ContextMenus.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// The menu as a list: "-" for a separator, "Title>Item|Item" for a submenu.
QStringList Outline(const QMenu& menu)
{
    // Goes one level deep: an entry inside a submenu is listed by its text alone. For example, the
    // Copy submenu becomes "Copy>Copy|Copy All".
    QStringList outline;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            outline << "-";
        } else if (const QMenu* submenu = action->menu()) {
            QStringList items;
            for (const QAction* item : submenu->actions())
                items << item->text();
            outline << submenu->title() + ">" + items.join("|");
        } else {
            outline << action->text();
        }
    }
    return outline;
}

// findChildren also searches the submenus, so their items are included. Separators and the entries
// that merely open a submenu are left out, as triggering them runs no command.
QList<QAction*> CommandActions(const QMenu& menu)
{
    QList<QAction*> commands;
    for (QAction* action : menu.findChildren<QAction*>()) {
        if (!action->isSeparator() && !action->menu())
            commands << action;
    }
    return commands;
}

// Builds the menus over a plain window and gives them a callback that only records the command
// ids. Tests compare the menus' outline, trigger their actions and read the recorded ids, or ask
// which menu belongs to a point on the screen.
class ContextMenusTest : public ::testing::Test {
protected:
    TwoEditorsWindow w;
    QList<CommandId> run;
    // Declared after the window and the list, because it is built with the window and its callback
    // writes to the list.
    ContextMenus menus{w.window, [this](CommandId id) { run << id; }};

    QPoint TopLeftOf(const QWidget* widget) const { return widget->mapToGlobal(QPoint(0, 0)); }
};

TEST_F(ContextMenusTest, EditorsMenuHasItsItemsSeparatorsAndSubmenus)
{
    EXPECT_EQ(menus.RichEditMenu().title(), "RICH_EDIT");
    const QStringList expected{"-",
                               "New Article",
                               "Save Article",
                               "-",
                               "Undo",
                               "Redo",
                               "-",
                               "Search",
                               "-",
                               "Cut",
                               "Copy>Copy|Copy All",
                               "Paste",
                               "Delete",
                               "-",
                               "Select>Select All|Select One Line",
                               "-",
                               "Change Text Color",
                               "Change Text Font",
                               "-",
                               "Copy as Secret"};
    EXPECT_EQ(Outline(menus.RichEditMenu()), expected);
}

TEST_F(ContextMenusTest, IndexMenuHasItsItemsAndSeparators)
{
    EXPECT_EQ(menus.IndexMenu().title(), "INDEX");
    const QStringList expected{"-",           "New File",     "Open File", "-",
                               "New Article", "Save Article", "-",         "Delete Selected Article",
                               "-",           "Search",       "-",         "Exit"};
    EXPECT_EQ(Outline(menus.IndexMenu()), expected);
}

TEST_F(ContextMenusTest, EveryItemRunsTheCommandItIsNamedAfter)
{
    // The editors' menu has 13 entries besides its separators. Two of them are submenus with two
    // items each, so 11 + 4 = 15 commands.
    const std::pair<QMenu*, int> cases[] = {{&menus.RichEditMenu(), 15}, {&menus.IndexMenu(), 7}};
    for (const auto& [menu, itemCount] : cases) {
        const QList<QAction*> actions = CommandActions(*menu);
        ASSERT_EQ(actions.size(), itemCount) << menu->title().toStdString();
        for (QAction* action : actions) {
            // Cleared for each action, so that a size of one means this action ran exactly one
            // command.
            run.clear();
            action->trigger();
            ASSERT_EQ(run.size(), 1);
            // Compared by object name and not by the visible text, since "Search" appears in both
            // menus with different commands.
            EXPECT_EQ(CommandObjectName(run.first()), action->objectName()) << action->text().toStdString();
            EXPECT_TRUE(action->isEnabled());
            EXPECT_FALSE(action->isCheckable());
        }
    }
}

TEST_F(ContextMenusTest, BothSearchItemsRunTheirOwnCommand)
{
    // The two items look the same to the user, so only their object names tell them apart here.
    menus.RichEditMenu().findChild<QAction*>("actionEditorSearch")->trigger();
    menus.IndexMenu().findChild<QAction*>("actionIndexSearch")->trigger();
    EXPECT_EQ(run, (QList<CommandId>{CommandId::EditorSearch, CommandId::IndexSearch}));
}

TEST_F(ContextMenusTest, MenuIsChosenByWhereThePointLies)
{
    struct Case {
        const char* where;
        QPoint point;
        QMenu* expected;
    };
    // The points are in screen coordinates and test the edges. A widget of width w covers x from 0
    // to w - 1: the title's last pixel still belongs to it, while x = w beside the index is
    // already outside and gets no menu.
    const QWidget* title = w.titleEdit;
    const QWidget* index = w.indexList;
    const Case cases[] = {
        {"title, top-left corner", TopLeftOf(title), &menus.RichEditMenu()},
        {"title, last pixel", TopLeftOf(title) + QPoint(title->width() - 1, title->height() - 1),
         &menus.RichEditMenu()},
        {"body, middle", TopLeftOf(w.bodyEdit) + QPoint(20, 20), &menus.RichEditMenu()},
        {"index, middle", TopLeftOf(index) + QPoint(20, 20), &menus.IndexMenu()},
        {"just right of the index", TopLeftOf(index) + QPoint(index->width(), 5), nullptr},
        {"window background", w.window.mapToGlobal(QPoint(2, 2)), nullptr},
        {"keyboard point", QPoint(-1, -1), nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menus.MenuAt(c.point, *w.titleEdit, *w.bodyEdit, *w.indexList), c.expected) << c.where;
}

TEST_F(ContextMenusTest, MouseRequestPopsUpTheMenuAndKeyboardRequestShowsNone)
{
    const QPoint inIndex = TopLeftOf(w.indexList) + QPoint(10, 10);
    const QContextMenuEvent mouse(QContextMenuEvent::Mouse, QPoint(10, 10), inIndex);
    // Returns while the menu is still open, so the test can look at it and must close it itself.
    QMenu* shown = menus.Show(mouse, *w.titleEdit, *w.bodyEdit, *w.indexList);
    ASSERT_EQ(shown, &menus.IndexMenu());
    EXPECT_TRUE(shown->isVisible());
    shown->close();

    // This point lies inside the body, where a mouse request would get the editors' menu. The null
    // result therefore comes from the keyboard reason and not from the position.
    const QPoint inBody = TopLeftOf(w.bodyEdit) + QPoint(10, 10);
    const QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(10, 10), inBody);
    EXPECT_EQ(menus.Show(keyboard, *w.titleEdit, *w.bodyEdit, *w.indexList), nullptr);
    EXPECT_FALSE(menus.RichEditMenu().isVisible());
}

} // namespace
