// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "core/Clock.h"
#include "history/GenerationKeeping.h"
#include "ui/platform/ClockTimer.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <QDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// Drives the article history through the main window: listing and restoring earlier versions,
// bringing back deleted articles, and undoing a fresh delete with Ctrl+Z. Old versions come from
// GenerationKeeping, which is installed around each test. The history dialog is modal, so a test
// hands over a filler beforehand; it runs while the dialog is open inside Trigger, and the results
// are checked after Trigger returns. Stored text is read back from the file as well as from the
// editors.
class ArticleHistoryWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        // Comes before the window exists, so that keeping is in place from the first notebook on;
        // TearDown undoes the two in reverse order.
        GenerationKeeping::Install();
        MainWindowTest::SetUp();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        GenerationKeeping::Uninstall();
    }

    // Expects an article to be on screen already. The title field is left alone, so the save
    // replaces that article and its former text becomes an earlier version.
    void ReplaceBody(const QString& text)
    {
        BodyEdit()->selectAll();
        QTest::keyClicks(BodyEdit(), text);
        Trigger(CommandId::SaveArticle);
    }
};

} // namespace

TEST_F(ArticleHistoryWindow, ToolsMenuStandsBetweenFormatAndInformation)
{
    QStringList menus;
    // The ampersands mark keyboard mnemonics and are removed to compare the visible words alone.
    for (QAction* action : m_window->menuBar()->actions())
        menus << action->text().remove(QLatin1Char('&'));
    EXPECT_EQ(menus, (QStringList{"FILE", "FORMAT", "TOOLS", "INFORMATION"}));
    EXPECT_NE(m_window->menuBar()->findChild<QMenu*>("menuTools"), nullptr);
}

TEST_F(ArticleHistoryWindow, ListsEarlierVersionsAndRestoresOne)
{
    const QString path = CreateNotebook("diary", "pw");
    SaveNewArticle("Diary", "monday");
    // The editors are empty after a new title is saved, so the article must be opened before its
    // body can be replaced.
    ClickRow(0);
    ReplaceBody("tuesday");
    ReplaceBody("wednesday");

    QStringList firstLines, preview;
    ModalDialog::setNextFiller([&](QDialog& dialog) {
        auto* list = dialog.findChild<QTreeWidget*>("versionList");
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            firstLines << list->topLevelItem(row)->text(2);
        // Row 1 is "monday", the older of the two. Choosing it, and not the top row, shows that
        // preview and restore follow the selection.
        list->setCurrentItem(list->topLevelItem(1));
        preview << dialog.findChild<QTextEdit*>("versionPreview")->toPlainText();
        EXPECT_TRUE(dialog.findChild<QTextEdit*>("versionPreview")->isReadOnly());
        QTest::mouseClick(dialog.findChild<QPushButton*>("restoreButton"), Qt::LeftButton);
    });
    MessageBox::takeShownTexts();
    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    Trigger(CommandId::ArticleHistory);
    // Three texts were saved but two are listed: "wednesday" is the current text, not an earlier
    // version.
    EXPECT_EQ(firstLines, (QStringList{"tuesday", "monday"})) << "newest first, each version once";
    EXPECT_EQ(preview, QStringList{"monday"});
    const QStringList asked = MessageBox::takeShownTexts();
    ASSERT_EQ(asked.size(), 1);
    // The test does not fix the clock here, so only the first digits of the year are compared.
    EXPECT_TRUE(asked[0].startsWith("Replace the text of “Diary” with the version of 20")) << asked[0].toStdString();
    EXPECT_EQ(StoredBodyText(path, "pw", "Diary"), "monday");
    EXPECT_EQ(BodyText(), "monday");
    EXPECT_EQ(IndexList()->currentItem()->text(0), "Diary");
    EXPECT_TRUE(IndexList()->currentItem()->isSelected()) << "the restored article is shown and selected";
}

// Restore over the article's text asks, and its default keeps the text: Enter
// answers No and the dialog stays for another choice.
TEST_F(ArticleHistoryWindow, RestoreQuestionDefaultsToKeepingTheText)
{
    const QString path = CreateNotebook("diary", "pw");
    SaveNewArticle("Diary", "monday");
    ClickRow(0);
    ReplaceBody("tuesday");

    bool stillOpen = false;
    ModalDialog::setNextFiller([&](QDialog& dialog) {
        // Return presses whichever button is the default, so this tests the default itself and not
        // a chosen answer.
        MessageBox::setNextHandler([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
        QTest::mouseClick(dialog.findChild<QPushButton*>("restoreButton"), Qt::LeftButton);
        // Read before the reject below, which closes the dialog in any case; without that reject,
        // Trigger would not return.
        stillOpen = dialog.isVisible();
        dialog.reject();
    });
    Trigger(CommandId::ArticleHistory);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(StoredBodyText(path, "pw", "Diary"), "tuesday");
    EXPECT_EQ(BodyText(), "tuesday");
}

// With no article chosen the history lists what was deleted; Restore brings
// one back as a live article, shown and selected.
TEST_F(ArticleHistoryWindow, RestoresADeletedArticleWhenNoneIsSelected)
{
    const QString path = CreateNotebook("diary", "pw");
    SaveNewArticle("Keep", "kept");
    SaveNewArticle("Gone", "first words");
    ClickRow(1);
    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    Trigger(CommandId::DeleteSelectedArticle);
    ASSERT_EQ(StoredTitles(path, "pw"), QStringList{"Keep"});
    // The history shows deleted articles only when no row is selected, so the rest of the test
    // depends on this.
    ASSERT_EQ(IndexList()->selectedItems().size(), 0);

    QStringList rows;
    ModalDialog::setNextFiller([&](QDialog& dialog) {
        auto* list = dialog.findChild<QTreeWidget*>("versionList");
        // Column 0 holds the title and column 2 the first line of the text.
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            rows << list->topLevelItem(row)->text(0) + ": " + list->topLevelItem(row)->text(2);
        // No row is picked first, so Restore has to act on the row the dialog starts with.
        QTest::mouseClick(dialog.findChild<QPushButton*>("restoreButton"), Qt::LeftButton);
    });
    Trigger(CommandId::ArticleHistory);
    EXPECT_EQ(rows, QStringList{"Gone: first words"}) << "the live article is no deleted one";
    // The restored article comes after "Keep", where it stood before.
    EXPECT_EQ(StoredTitles(path, "pw"), (QStringList{"Keep", "Gone"}));
    EXPECT_EQ(StoredBodyText(path, "pw", "Gone"), "first words");
    EXPECT_EQ(TitleEdit()->toPlainText(), "Gone");
    EXPECT_EQ(IndexList()->selectedItems().value(0)->text(0), "Gone");

    // The restored article is now selected and would show its own history. Clearing the selection
    // asks for deleted ones again, and none is left since "Gone" is live.
    IndexList()->clearSelection();
    Trigger(CommandId::NewArticle);
    Trigger(CommandId::ArticleHistory);
    EXPECT_EQ(MessageBox::takeShownTexts().last(), "No deleted article is kept. Select an article to see its history.");
}

// Right after a delete the status bar says how to undo it, and Ctrl+Z in
// the index does; ten seconds later both are gone.
TEST_F(ArticleHistoryWindow, CtrlZInTheIndexUndoesTheDeleteJustMade)
{
    // A fixed clock keeps the ten seconds from running out by themselves while the first undo is
    // tested.
    Clock::setTestTime(QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
    const QString path = CreateNotebook("diary", "pw");
    SaveNewArticle("Keep", "kept");
    SaveNewArticle("Gone", "words");
    const auto deleteRow = [&](int row) {
        ClickRow(row);
        IndexList()->setFocus();
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        QTest::keyClick(IndexList(), Qt::Key_Delete);
    };
    deleteRow(1);
    EXPECT_EQ(m_window->statusBar()->currentMessage(), "Deleted “Gone”. Undo: TOOLS > Article History.");
    // The key goes to the index, not to a text editor, where Ctrl+Z would undo typing.
    QTest::keyClick(IndexList(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(StoredTitles(path, "pw"), (QStringList{"Keep", "Gone"}));
    EXPECT_EQ(StoredBodyText(path, "pw", "Gone"), "words");
    EXPECT_EQ(IndexList()->selectedItems().value(0)->text(0), "Gone");
    EXPECT_EQ(BodyText(), "words");
    EXPECT_EQ(m_window->statusBar()->currentMessage(), "");

    // Deletes the same article once more, as the undo put it back in row 1, to start a new
    // ten-second span.
    deleteRow(1);
    // The time is in milliseconds. Moving the clock and firing the due timers stands in for
    // waiting, and lands exactly on the limit.
    Clock::advanceTestTime(10'000);
    ClockTimer::fireDue();
    EXPECT_EQ(m_window->statusBar()->currentMessage(), "");
    IndexList()->setFocus();
    QTest::keyClick(IndexList(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(StoredTitles(path, "pw"), QStringList{"Keep"}) << "too late: Article History brings it back";
}

TEST_F(ArticleHistoryWindow, NothingKeptYetIsSaid)
{
    CreateNotebook("fresh", "pw");
    // A single save leaves just the current text, so there is no earlier version and a message
    // takes the place of the list.
    SaveNewArticle("Only", "text");
    ClickRow(0);
    Trigger(CommandId::ArticleHistory);
    EXPECT_EQ(MessageBox::takeShownTexts().last(), "No earlier version of this article is kept.");
}
