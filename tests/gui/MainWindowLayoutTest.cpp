// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "ui/editors/SingleLineRichEdit.h"
#include "ui/main_window/MainWindowGeometry.h"
#include "ui/platform/MessageBox.h"

#include <QAction>
#include <QClipboard>
#include <QHeaderView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

// Checks how the main window is arranged and labelled: the rectangles of the index, title and
// body, the movable split, menus, shortcuts, fonts and message box captions. MainWindowGeometry is
// first checked alone against fixed rectangles, and its results then serve as the expected
// positions in a real window. InClient turns a control's place into coordinates of the central
// widget, the system those rectangles use. After a resize the tests let pending events run before
// they measure. The split test also restarts the window, to see that the position is kept.
class MainWindowLayout : public MainWindowTest {
protected:
    // Where the control sits in the window's client area.
    QRect InClient(const QWidget* control) const
    {
        return {control->mapTo(m_window->centralWidget(), QPoint(0, 0)), control->size()};
    }
};

TEST(MainWindowGeometryTest, ClientSizesGiveTheseRectangles)
{
    // The rectangles are x, y, width and height. For 800 x 600 the index takes a quarter of the
    // width, 200, from x = 11; a gap of 2 puts the editors at 213. The title ends at 11 + 30 = 41,
    // so the body starts at 43. Body and index share a lower edge: 43 + 544 = 11 + 576 = 587.
    const struct {
        QSize client;
        int titleHeight;
        QRect index, title, body;
    } cases[] = {
        {{800, 600}, 30, {11, 11, 200, 576}, {213, 11, 582, 30}, {213, 43, 582, 544}},
        {{640, 420}, 24, {11, 11, 160, 403}, {173, 11, 463, 24}, {173, 37, 463, 377}},
        {{1820, 980}, 28, {11, 11, 455, 942}, {468, 11, 1342, 28}, {468, 41, 1342, 912}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client.width());
        const MainWindowGeometry geometry = MainWindowGeometry::Arrange(c.client, c.titleHeight);
        EXPECT_EQ(geometry.index, c.index);
        EXPECT_EQ(geometry.title, c.title);
        EXPECT_EQ(geometry.body, c.body);
    }
}

TEST_F(MainWindowLayout, StartsAtWorkAreaLessHundredWithPartsInProportion)
{
    const QRect workArea = m_window->screen()->availableGeometry();
    EXPECT_EQ(m_window->frameGeometry().topLeft(), QPoint(0, 0));
    // The frame counts towards the size, so the window with its title bar is 100 smaller than the
    // work area each way.
    EXPECT_EQ(m_window->frameGeometry().size(), workArea.size() - QSize(100, 100));

    // The first size is the one the window started with, so its arrangement is checked as well as
    // that after a real resize.
    for (const QSize size : {m_window->size(), QSize(640, 420)}) {
        SCOPED_TRACE(size.width());
        m_window->resize(size);
        QApplication::processEvents();
        // The title's height is taken from the control because it depends on the font; the other
        // measures follow from it and the client size.
        const MainWindowGeometry expected =
            MainWindowGeometry::Arrange(m_window->centralWidget()->size(), TitleEdit()->height());
        EXPECT_EQ(InClient(IndexList()), expected.index);
        EXPECT_EQ(InClient(TitleEdit()), expected.title);
        EXPECT_EQ(InClient(BodyEdit()), expected.body);
    }
}

// The handle between the index and the editors moves with the mouse; where it
// was let go is where a new window puts it, also at another size (in proportion).
TEST_F(MainWindowLayout, DraggedSplitPositionSurvivesRestart)
{
    const auto drag = [&](int by) {
        auto* splitter = m_window->findChild<QSplitter*>("indexSplitter");
        ASSERT_NE(splitter, nullptr);
        // Handle 0 of a QSplitter lies before the first part and is hidden. Handle 1 is the one
        // between the index and the editors.
        QSplitterHandle* handle = splitter->handle(1);
        EXPECT_EQ(handle->accessibleName(), "Index width");
        const QPoint grip = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        QTest::mouseMove(handle, grip + QPoint(by, 0)); // the handle then sits under the pointer again
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grip);
    };
    const QRect before = InClient(IndexList());
    drag(150);
    const QRect dragged = InClient(IndexList());
    EXPECT_EQ(dragged.topLeft(), before.topLeft());
    // Two pixels of play allow for rounding while the handle is dragged.
    EXPECT_NEAR(dragged.width(), before.width() + 150, 2) << "the handle follows the pointer";
    EXPECT_EQ(dragged.height(), before.height());
    // QRect::right() is the last pixel inside, left + width - 1. An index at 11 with width 200 has
    // right() = 210, so the editors start at 210 + 1 + 2 = 213.
    EXPECT_EQ(InClient(TitleEdit()).left(), dragged.right() + 1 + 2);
    EXPECT_EQ(InClient(BodyEdit()).left(), dragged.right() + 1 + 2);
    // Kept as a number because the restart destroys the window it was measured in.
    const int editorsRight = InClient(TitleEdit()).right();

    RestartWindow();
    EXPECT_EQ(InClient(IndexList()), dragged);
    EXPECT_EQ(InClient(TitleEdit()).left(), dragged.right() + 1 + 2);
    EXPECT_EQ(InClient(BodyEdit()).right(), editorsRight) << "the editors still end where the window puts them";
    EXPECT_EQ(InClient(BodyEdit()).bottom(), dragged.bottom());

    // The index's part of the width that it shares with the editors, without the gap of 2. With an
    // index of 200 at x = 11 and editors ending at 794, this is 200 / (794 + 1 - 11 - 2) = 200 /
    // 782.
    const double share = double(dragged.width()) / (editorsRight + 1 - dragged.left() - 2);
    m_window->resize(900, 600);
    QApplication::processEvents();
    const QRect index = InClient(IndexList());
    // Widths are whole pixels, and less than 900 of them are shared here, so a single pixel
    // changes the share by more than 0.0011. The tolerance allows for that rounding.
    EXPECT_NEAR(double(index.width()) / (InClient(TitleEdit()).right() + 1 - index.left() - 2), share, 0.002);
}

TEST_F(MainWindowLayout, ControlsMenusAndFonts)
{
    EXPECT_EQ(ShownCaption(), "VOLRA QUILLSAFE");
    EXPECT_FALSE(m_window->windowIcon().pixmap(32, 32).isNull());
    EXPECT_EQ(IndexList()->headerItem()->text(0), "INDEX");
    EXPECT_EQ(IndexList()->columnCount(), 1);
    EXPECT_FALSE(IndexList()->rootIsDecorated());
    EXPECT_EQ(IndexList()->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(TitleEdit()->font().family(), "Arial");
    EXPECT_DOUBLE_EQ(TitleEdit()->font().pointSizeF(), 12.5);
    EXPECT_DOUBLE_EQ(BodyEdit()->font().pointSizeF(), 12.5);
    EXPECT_DOUBLE_EQ(IndexList()->font().pointSizeF(), 11.1);

    QStringList menus;
    for (QAction* menu : m_window->menuBar()->actions())
        menus.append(QString(menu->text()).remove('&')); // the mnemonic's marker is not shown
    EXPECT_EQ(menus, QStringList({"FILE", "FORMAT", "TOOLS", "INFORMATION"}));

    // An empty key sequence states that the command has no shortcut, so one added by mistake fails
    // as well.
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
    // Measured before any text goes in, to show later that long or pasted text does not make the
    // editor grow.
    const int height = TitleEdit()->height();
    QTest::keyClicks(TitleEdit(), "a rather long title that goes on and on and on and on ");
    // The line break has to become a blank, or the paste would start a second paragraph. After the
    // typed "on " the text then ends with "on pasted lines".
    QApplication::clipboard()->setText("pasted\nlines");
    TitleEdit()->paste();
    EXPECT_EQ(TitleEdit()->document()->blockCount(), 1);
    EXPECT_TRUE(TitleEdit()->toPlainText().endsWith("on pasted lines"));
    EXPECT_EQ(TitleEdit()->height(), height);
    EXPECT_GE(height, TitleEdit()->fontMetrics().lineSpacing());
    // Clears the mark of a changed article before the fixture destroys the window.
    m_window->setArticleChanged(false);
}

// Every message box carries the product's name as its caption.
TEST_F(MainWindowLayout, MessageBoxesCarryTheProductName)
{
    QString caption;
    // Must be set before Ask, which returns once the box is answered. The handler runs while the
    // box is open, so the captured caption still exists, and its click on No becomes the answer
    // that Ask returns.
    MessageBox::setNextHandler([&](QMessageBox& box) {
        caption = box.windowTitle();
        box.button(QMessageBox::No)->click();
    });
    EXPECT_EQ(MessageBox::Ask(m_window.get(), "A question?"), MessageBox::Answer::No);
    EXPECT_EQ(caption, "VOLRA QUILLSAFE");
    // Removes the question's text from the shared list, so that it does not count in a later test.
    MessageBox::takeShownTexts();
}
