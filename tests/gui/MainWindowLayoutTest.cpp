// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "ui/main_window/SingleLineRichEdit.h"

#include <QAction>
#include <QClipboard>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

using MainWindowLayout = MainWindowTest;

namespace {

int Right(const QRect& rect) { return rect.x() + rect.width(); }
int Bottom(const QRect& rect) { return rect.y() + rect.height(); }

} // namespace

TEST_F(MainWindowLayout, StartsAtWorkAreaLessHundredWithPartsInProportion)
{
    const QRect workArea = m_window->screen()->availableGeometry();
    EXPECT_EQ(m_window->frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(m_window->frameGeometry().size(), workArea.size() - QSize(100, 100));

    for (const QSize size : {m_window->size(), QSize(640, 420)}) {
        SCOPED_TRACE(size.width());
        m_window->resize(size);
        QApplication::processEvents();
        const QSize client = m_window->centralWidget()->size();
        const QRect index = m_window->m_indexList->geometry();
        const QRect title = m_window->m_titleEdit->geometry();
        const QRect body = m_window->m_bodyEdit->geometry();
        EXPECT_EQ(index.width(), client.width() / 4);
        EXPECT_EQ(index.height(), client.height() * 100 / 104);
        EXPECT_EQ(title.x(), Right(index) + 2);
        EXPECT_EQ(body.x(), Right(index) + 2);
        EXPECT_EQ(body.y(), Bottom(title) + 2);
        EXPECT_EQ(Bottom(body), Bottom(index));
        EXPECT_EQ(title.width(), (client.width() - Right(index) - 2) * 1000 / 1007);
        EXPECT_EQ(body.width(), title.width());
    }
}

TEST_F(MainWindowLayout, ControlsMenusAndFonts)
{
    EXPECT_EQ(m_window->windowTitle(), "VOLRA QUILLSAFE");
    EXPECT_FALSE(m_window->windowIcon().pixmap(32, 32).isNull());
    EXPECT_EQ(m_window->m_indexList->headerItem()->text(0), "INDEX");
    EXPECT_EQ(m_window->m_indexList->columnCount(), 1);
    EXPECT_FALSE(m_window->m_indexList->rootIsDecorated());
    EXPECT_EQ(m_window->m_indexList->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(m_window->m_titleEdit->font().family(), "Arial");
    EXPECT_DOUBLE_EQ(m_window->m_titleEdit->font().pointSizeF(), 12.5);
    EXPECT_DOUBLE_EQ(m_window->m_bodyEdit->font().pointSizeF(), 12.5);
    EXPECT_DOUBLE_EQ(m_window->m_indexList->font().pointSizeF(), 11.1);

    QStringList menus;
    for (QAction* menu : m_window->menuBar()->actions())
        menus.append(QString(menu->text()).remove('&')); // the mnemonic's marker is not shown
    EXPECT_EQ(menus, QStringList({"FILE", "TOOLS", "INFORMATION"}));

    const struct {
        CommandId id;
        const char* text;
        QKeySequence shortcut;
    } commands[] = {
        {CommandId::NewFile, "New File", {}},
        {CommandId::OpenFile, "Open File", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {CommandId::SaveAs, "Save As", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {CommandId::NewArticle, "New Article", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {CommandId::SaveArticle, "Save Article", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {CommandId::PasswordSetting, "Password Setting", {}},
        {CommandId::Print, "Print", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {CommandId::Donation, "Donation", {}},
        {CommandId::Exit, "Exit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {CommandId::About, "ABOUT VOLRA QUILLSAFE", {}},
        {CommandId::Lock, "Lock", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {CommandId::EditorSearch, "Search", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {CommandId::CopyAsSecret, "Copy as Secret", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
    };
    for (const auto& command : commands) {
        QAction* action = m_window->Action(command.id);
        ASSERT_NE(action, nullptr) << command.text;
        EXPECT_EQ(action->text(), command.text);
        EXPECT_EQ(action->shortcut(), command.shortcut) << command.text;
    }
}

TEST_F(MainWindowLayout, TitleEditorHoldsOneLine)
{
    const int height = m_window->m_titleEdit->height();
    QTest::keyClicks(m_window->m_titleEdit, "a rather long title that goes on and on and on and on ");
    QApplication::clipboard()->setText("pasted\nlines");
    m_window->m_titleEdit->paste();
    EXPECT_EQ(m_window->m_titleEdit->document()->blockCount(), 1);
    EXPECT_TRUE(m_window->m_titleEdit->toPlainText().endsWith("on pasted lines"));
    EXPECT_EQ(m_window->m_titleEdit->height(), height);
    EXPECT_GE(height, m_window->m_titleEdit->fontMetrics().lineSpacing());
    m_window->m_articleChanged = 0;
}
