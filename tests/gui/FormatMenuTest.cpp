// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuiProbes.h"
#include "AddressRecordingFixture.h"
#include "core/PreferenceList.h"
#include "richtext/RtfReader.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>

namespace {

// Drives the window's formatting commands, mostly by keys typed in the body editor, and checks the
// outcome in two places. The cursor's formats show what a command did in the editor; for links,
// pictures and tables, the stored body or a restarted window shows what was kept. Dialogs are
// answered ahead of time: a test queues a filler, a file name or a cancel before the command that
// opens the dialog. Tests that leave unsaved text in the body end by clearing the changed flag.
class FormatMenuTest : public AddressRecordingWindowTest {
protected:
    // Focus may arrive only after further events, so this waits for it, up to two seconds. A
    // failed assertion leaves only this helper: the calling test goes on, with the failure
    // recorded.
    void FocusBody()
    {
        BodyEdit()->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == BodyEdit(); }, 2000));
    }

    // The stored body of the article, as the notebook file holds it.
    std::string StoredBody(const QString& title)
    {
        // A core of its own, apart from the window's session, reads the file, so the tests see
        // what was saved and not what the window holds. The fixed password limits this to
        // notebooks created with "pw".
        NOTEBOOK_CORE core;
        core.m_currentPassword = "pw";
        // A failed read gives the same empty string as an empty body.
        return core.ReadArticleBody(m_window->Session().Path(), title).value_or("");
    }

    QToolBar* FormatBar() const { return m_window->findChild<QToolBar*>("formatBar"); }
};

// The labels keep their mnemonic ampersands; a separator shows as "-", so its place in the order
// can be compared too.
QStringList Titles(const QList<QAction*>& actions)
{
    QStringList titles;
    for (const QAction* action : actions)
        titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return titles;
}

TEST_F(FormatMenuTest, FormatSitsBetweenFileAndToolsAndEveryItemHasAShortcut)
{
    QStringList menus = Titles(m_window->menuBar()->actions());
    // The ampersands mark mnemonics and are not seen by the user, so "&FILE" is compared as
    // "FILE".
    menus.replaceInStrings("&", "");
    EXPECT_EQ(menus, (QStringList{"FILE", "FORMAT", "TOOLS", "INFORMATION"}));
    auto* format = m_window->menuBar()->findChild<QMenu*>("menuFormat");
    ASSERT_NE(format, nullptr);
    int items = 0;
    for (QAction* action : format->actions()) {
        if (action->isSeparator() || action->menu()) // the Spelling submenu
            continue;
        ++items;
        EXPECT_FALSE(action->shortcut().isEmpty()) << action->text().toStdString();
        EXPECT_TRUE(action->objectName().startsWith("action")) << action->text().toStdString();
        EXPECT_TRUE(FormatBar()->actions().contains(action)) << action->text().toStdString();
    }
    // A lower bound lets the menu grow, and also fails if the loop above skipped nearly everything
    // and so checked nothing.
    EXPECT_GE(items, 16);
    // The loop passes over submenus, so the Spelling menu is checked here, by its place at the
    // end.
    EXPECT_EQ(format->actions().last()->menu(), m_window->findChild<QMenu*>("menuSpelling"));
    // The body's context menu ends with the same menu.
    auto* richEdit = m_window->findChild<QMenu*>("RICH_EDIT");
    ASSERT_NE(richEdit, nullptr);
    EXPECT_EQ(richEdit->actions().last()->menu(), format);
    EXPECT_EQ(m_window->Action(CommandId::FindNext)->shortcut(), QKeySequence(QKeySequence::FindNext));
    EXPECT_EQ(m_window->Action(CommandId::FindPrevious)->shortcut(), QKeySequence(QKeySequence::FindPrevious));
}

TEST_F(FormatMenuTest, ShortcutsFormatTheBody)
{
    // Each row pairs a shortcut with a test of the cursor afterwards. With the whole text selected
    // the cursor stands at its end, so charFormat() reports the last character.
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::function<bool(const QTextCursor&)> done;
    } cases[] = {
        {"strikethrough", Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier,
         [](const QTextCursor& c) { return c.charFormat().fontStrikeOut(); }},
        {"bulleted list", Qt::Key_8, Qt::ControlModifier | Qt::ShiftModifier,
         [](const QTextCursor& c) {
             // currentList() is null outside a list, so it has to be tested before its format is
             // read.
             return c.currentList() && c.currentList()->format().style() == QTextListFormat::ListDisc;
         }},
        {"numbered list", Qt::Key_7, Qt::ControlModifier | Qt::ShiftModifier,
         [](const QTextCursor& c) {
             return c.currentList() && c.currentList()->format().style() == QTextListFormat::ListDecimal;
         }},
        {"centre", Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier,
         [](const QTextCursor& c) { return c.blockFormat().alignment() & Qt::AlignHCenter; }},
        {"right", Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier,
         [](const QTextCursor& c) { return c.blockFormat().alignment() & Qt::AlignRight; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BodyEdit()->setPlainText("some words");
        FocusBody();
        QTextCursor all(BodyEdit()->document());
        all.select(QTextCursor::Document);
        BodyEdit()->setTextCursor(all);
        QTest::keyClick(BodyEdit(), Qt::Key(c.key), c.modifiers);
        EXPECT_TRUE(c.done(BodyEdit()->textCursor()));
        // List markers and alignment belong to the block's format, not to its characters, so the
        // plain text has to be the same.
        EXPECT_EQ(BodyText(), "some words");
    }
    // Clear Formatting takes the strike-out and bold away again; the text stays.
    QTest::keyClick(BodyEdit(), Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(BodyEdit(), Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(BodyEdit(), Qt::Key_M, Qt::ControlModifier);
    const QTextCharFormat cleared = BodyEdit()->textCursor().charFormat();
    EXPECT_FALSE(cleared.fontStrikeOut());
    // Any weight below bold will do; the test does not tie Clear Formatting to one particular
    // weight.
    EXPECT_LT(cleared.fontWeight(), int(QFont::Bold));
    // The last row of the table aligned this text to the right; after this key that flag must be
    // gone.
    QTest::keyClick(BodyEdit(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(BodyEdit()->textCursor().blockFormat().alignment() & Qt::AlignRight);
    m_window->setArticleChanged(false);
}

// The list starts when the space after the marker is typed. With "1. " on the second line, that
// line becomes an empty decimal item; one Ctrl+Z then turns it back into the three typed
// characters, giving "first\n1. ".
TEST_F(FormatMenuTest, MarkerTypedAtALineStartStartsAListAndOneUndoGivesItBack)
{
    const struct {
        const char* typed;
        QTextListFormat::Style style;
    } cases[] = {
        {"* ", QTextListFormat::ListDisc},
        {"- ", QTextListFormat::ListDisc},
        {"1. ", QTextListFormat::ListDecimal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        BodyEdit()->clear();
        FocusBody();
        QTest::keyClicks(BodyEdit(), "first");
        QTest::keyClick(BodyEdit(), Qt::Key_Return);
        QTest::keyClicks(BodyEdit(), c.typed);
        // textCursor() returns a copy, so it is taken only after the marker has been typed.
        const QTextCursor caret = BodyEdit()->textCursor();
        ASSERT_NE(caret.currentList(), nullptr);
        EXPECT_EQ(caret.currentList()->format().style(), c.style);
        // The marker's characters are used up: the list draws its own bullet or number, and the
        // item starts empty.
        EXPECT_EQ(caret.block().text(), "");
        EXPECT_EQ(caret.block().previous().textList(), nullptr) << "the line before stays as it was";

        QTest::keyClick(BodyEdit(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(BodyText(), QString("first\n") + c.typed);
        EXPECT_EQ(BodyEdit()->textCursor().currentList(), nullptr);
    }
    // Not at a line's start, the marker is plain text.
    BodyEdit()->clear();
    // Both "* " and "- " occur here, but with text before them on the line.
    QTest::keyClicks(BodyEdit(), "a * b - c");
    EXPECT_EQ(BodyEdit()->textCursor().currentList(), nullptr);
    EXPECT_EQ(BodyText(), "a * b - c");
    m_window->setArticleChanged(false);
}

// Follows one item through the levels: Tab takes "two" from indent 1 to 2, Shift+Tab brings it
// back to 1, and a second Shift+Tab takes it out of the list altogether, with its text kept.
TEST_F(FormatMenuTest, TabAndShiftTabMoveListItemsOnlyInsideAList)
{
    FocusBody();
    QTest::keyClicks(BodyEdit(), "plain");
    QTest::keyClick(BodyEdit(), Qt::Key_Tab);
    EXPECT_EQ(BodyText(), "plain\t") << "outside a list Tab is a tab";
    QTest::keyClick(BodyEdit(), Qt::Key_Return);
    // The marker is typed at the start of a new line, so it turns into a list and only "one"
    // remains as text. Return then continues the list for "two".
    QTest::keyClicks(BodyEdit(), "* one");
    QTest::keyClick(BodyEdit(), Qt::Key_Return);
    QTest::keyClicks(BodyEdit(), "two");
    ASSERT_NE(BodyEdit()->textCursor().currentList(), nullptr);
    EXPECT_EQ(BodyEdit()->textCursor().currentList()->format().indent(), 1);

    QTest::keyClick(BodyEdit(), Qt::Key_Tab);
    EXPECT_EQ(BodyEdit()->textCursor().currentList()->format().indent(), 2);
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, so sending Key_Tab with Shift would
    // not be the same event.
    QTest::keyClick(BodyEdit(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(BodyEdit()->textCursor().currentList()->format().indent(), 1);
    // Compares the list objects, not just their indents: two separate lists on the same level
    // would each have their own numbering.
    EXPECT_EQ(BodyEdit()->textCursor().currentList(), BodyEdit()->textCursor().block().previous().textList())
        << "back on the first level, the item joins the list above";
    QTest::keyClick(BodyEdit(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(BodyEdit()->textCursor().currentList(), nullptr);
    // The tab after "plain" is the one typed before the list; the Tab keys pressed inside the list
    // left no characters.
    EXPECT_EQ(BodyText(), "plain\t\none\ntwo");
    EXPECT_EQ(QApplication::focusWidget(), BodyEdit()) << "the keys never moved the focus";
    m_window->setArticleChanged(false);
}

TEST_F(FormatMenuTest, LinkIsStoredAsAHyperlinkFieldAndOpensAfterReopening)
{
    const QString path = CreateNotebook("links", "pw");
    Trigger(CommandId::NewArticle);
    TypeArticle("linked", "see ");
    FocusBody();
    // The dialog is modal and holds up the key press that opens it, so its answers must be in
    // place beforehand.
    ModalDialog::setNextFiller([](QDialog& dialog) {
        FillDialog(dialog, {{{"linkTextEdit", "the shop"}, {"linkAddressEdit", "https://shop.example/a?b=1"}}});
    });
    QTest::keyClick(BodyEdit(), Qt::Key_K, Qt::ControlModifier);
    QTest::keyClicks(BodyEdit(), " now");
    Trigger(CommandId::SaveArticle);

    const std::string stored = StoredBody("linked");
    EXPECT_NE(stored.find(R"({\field{\*\fldinst{HYPERLINK "https://shop.example/a?b=1"}}{\fldrslt)"), std::string::npos)
        << stored;
    const RichTextDocument model = RtfReader::Read(stored);
    // The runs are "see ", "the shop" and " now". The assertion also guards the indexing of runs 1
    // and 2 below.
    ASSERT_EQ(model.Paragraphs().front().runs.size(), 3u);
    EXPECT_EQ(model.Paragraphs().front().runs[1].text, "the shop");
    EXPECT_TRUE(model.Paragraphs().front().runs[2].format.link.isEmpty()) << "typing after the link left it";

    RestartWindow();
    OpenNotebook(path, "pw");
    ClickRow(0);
    ASSERT_EQ(BodyText(), "see the shop now");
    // Lets pending events run first, so that the points to click are measured on an editor that
    // has been laid out.
    QApplication::processEvents();
    // In "see the shop now" the link covers positions 4 to 11. Position 6 is the "e" of "the",
    // inside the link; position 14 is the "o" of "now", outside it. Only the first click may open
    // the address, so exactly one is recorded.
    QTest::mouseClick(BodyEdit()->viewport(), Qt::LeftButton, {}, CharacterPoint(*BodyEdit(), 6));
    QTest::mouseClick(BodyEdit()->viewport(), Qt::LeftButton, {}, CharacterPoint(*BodyEdit(), 14));
    EXPECT_EQ(m_opened, QStringList{"https://shop.example/a?b=1"});
    // Following a link is not an edit, so the article must still count as unchanged.
    EXPECT_EQ(m_window->ArticleChanged(), 0);
}

TEST_F(FormatMenuTest, CancelledLinkDialogInsertsNothing)
{
    FocusBody();
    QTest::keyClicks(BodyEdit(), "text");
    QueueDialogCancel();
    QTest::keyClick(BodyEdit(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(BodyText(), "text");
    m_window->setArticleChanged(false);
}

// Encodes a picture of one colour in memory. The buffer writes straight into the byte array, which
// is declared first and so outlives it.
QByteArray PngBytes(const QSize& size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Walks paragraphs and runs in reading order, so the first picture inserted is at index 0. The
// pictures are copied out, since the parsed document ends with this function.
std::vector<Picture> PicturesOf(const std::string& body)
{
    std::vector<Picture> pictures;
    const RichTextDocument document = RtfReader::Read(body);
    for (const Paragraph& paragraph : document.Paragraphs()) {
        for (const TextRun& run : paragraph.runs) {
            if (run.picture)
                pictures.push_back(*run.picture);
        }
    }
    return pictures;
}

TEST_F(FormatMenuTest, InsertedPicturesAreStoredAndComeBackTheSame)
{
    const QString path = CreateNotebook("pictures", "pw");
    const QString png = m_folders.file("red.png", PngBytes(QSize(40, 30), Qt::red));
    const QString svg = m_folders.file(
        "box.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="20"><rect width="50" height="20" fill="blue"/></svg>)");
    Trigger(CommandId::NewArticle);
    TypeArticle("pictured", "a");
    FocusBody();
    for (const QString& file : {png, svg}) {
        // Queued anew for each picture, before the shortcut that opens the file dialog.
        FileDialog::setNextFileName(file);
        QTest::keyClick(BodyEdit(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    }
    Trigger(CommandId::SaveArticle);
    const std::vector<Picture> stored = PicturesOf(StoredBody("pictured"));
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(stored[0].data)).pixelColor(5, 5), QColor(Qt::red));
    // The stored bytes of the SVG must be readable by QImage and have the width and height the
    // drawing declares, 50 by 20.
    EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(stored[1].data)).size(), QSize(50, 20));
    EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(stored[1].data)).pixelColor(5, 5), QColor(Qt::blue));

    RestartWindow();
    OpenNotebook(path, "pw");
    ClickRow(0);
    Trigger(CommandId::SaveArticle); // saved again unchanged: the same bytes
    // The second save writes what the reopened editor holds, so this comparison covers the way
    // from the file into the editor and back, for both pictures in order.
    EXPECT_EQ(PicturesOf(StoredBody("pictured")), stored);
}

// The file has a picture's name but plain text inside, so a check of the extension alone would let
// it through.
TEST_F(FormatMenuTest, FileWithoutAPictureIsRefusedWithAMessage)
{
    FocusBody();
    QTest::keyClicks(BodyEdit(), "text");
    FileDialog::setNextFileName(m_folders.file("notes.png", "not a picture at all"));
    Trigger(CommandId::InsertPicture);
    const QStringList shown = MessageBox::takeShownTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains("notes.png")) << shown.first().toStdString();
    EXPECT_EQ(BodyText(), "text");
    m_window->setArticleChanged(false);
}

TEST_F(FormatMenuTest, InsertedTableHasTheChosenSizeAndIsKept)
{
    const QString path = CreateNotebook("tables", "pw");
    Trigger(CommandId::NewArticle);
    TypeArticle("tabled", "above");
    FocusBody();
    // Three rows and four columns differ from each other, so a mix-up of the two would show in the
    // checks after reopening.
    ModalDialog::setNextFiller([](QDialog& dialog) {
        dialog.findChild<QSpinBox*>("tableRowsBox")->setValue(3);
        dialog.findChild<QSpinBox*>("tableColumnsBox")->setValue(4);
        QTest::mouseClick(dialog.findChild<QPushButton*>("okButton"), Qt::LeftButton);
    });
    QTest::keyClick(BodyEdit(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    // Typed with no click in between: the caret must already stand in the first cell, which the
    // last check confirms by finding "cell" at row 0, column 0.
    QTest::keyClicks(BodyEdit(), "cell");
    Trigger(CommandId::SaveArticle);

    RestartWindow();
    OpenNotebook(path, "pw");
    ClickRow(0);
    QTextCursor cursor(BodyEdit()->document());
    // The first block is the line "above"; the next one is the table's first cell. Outside a table
    // currentTable() would be null.
    cursor.movePosition(QTextCursor::NextBlock);
    const QTextTable* table = cursor.currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 4);
    EXPECT_EQ(table->cellAt(0, 0).firstCursorPosition().block().text(), "cell");
}

TEST_F(FormatMenuTest, FormatBarFollowsItsPreferenceAndTheUsersChoice)
{
    EXPECT_TRUE(FormatBar()->isVisible());
    EXPECT_FALSE(FormatBar()->accessibleName().isEmpty());
    // Uses the toolbar's own show and hide action, as a user would from a menu. The preference
    // must follow at once, without waiting for the window to close.
    FormatBar()->toggleViewAction()->trigger();
    EXPECT_FALSE(FormatBar()->isVisible());
    EXPECT_FALSE(Preferences::Flag(PreferenceList::kShowFormatBar));
    RestartWindow();
    EXPECT_FALSE(FormatBar()->isVisible());
    // Set behind the window's back, so the value is looked at only after the next restart.
    Preferences::Set(PreferenceList::kShowFormatBar, true);
    RestartWindow();
    EXPECT_TRUE(FormatBar()->isVisible());
}

} // namespace
