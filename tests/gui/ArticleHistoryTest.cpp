// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "history/GenerationKeeping.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <QDialog>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

class ArticleHistoryWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        GenerationKeeping::Install();
        MainWindowTest::SetUp();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        GenerationKeeping::Uninstall();
    }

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
    for (QAction* action : m_window->menuBar()->actions())
        menus << action->text().remove(QLatin1Char('&'));
    EXPECT_EQ(menus, (QStringList{"FILE", "FORMAT", "TOOLS", "INFORMATION"}));
    EXPECT_NE(m_window->menuBar()->findChild<QMenu*>("menuTools"), nullptr);
}

TEST_F(ArticleHistoryWindow, ListsEarlierVersionsAndRestoresOne)
{
    const QString path = CreateNotebook("diary", "pw");
    SaveNewArticle("Diary", "monday");
    ClickRow(0);
    ReplaceBody("tuesday");
    ReplaceBody("wednesday");

    QStringList firstLines, preview;
    ModalDialog::setNextFiller([&](QDialog& dialog) {
        auto* list = dialog.findChild<QTreeWidget*>("versionList");
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            firstLines << list->topLevelItem(row)->text(2);
        list->setCurrentItem(list->topLevelItem(1));
        preview << dialog.findChild<QTextEdit*>("versionPreview")->toPlainText();
        EXPECT_TRUE(dialog.findChild<QTextEdit*>("versionPreview")->isReadOnly());
        QTest::mouseClick(dialog.findChild<QPushButton*>("restoreButton"), Qt::LeftButton);
    });
    Trigger(CommandId::ArticleHistory);
    EXPECT_EQ(firstLines, (QStringList{"tuesday", "monday"})) << "newest first, each version once";
    EXPECT_EQ(preview, QStringList{"monday"});
    EXPECT_EQ(StoredBodyText(path, "pw", "Diary"), "monday");
    EXPECT_EQ(BodyText(), "monday");
}

TEST_F(ArticleHistoryWindow, NothingKeptYetIsSaid)
{
    CreateNotebook("fresh", "pw");
    SaveNewArticle("Only", "text");
    ClickRow(0);
    Trigger(CommandId::ArticleHistory);
    EXPECT_EQ(MessageBox::takeShownTexts().last(), "No earlier version of this article is kept.");
}
