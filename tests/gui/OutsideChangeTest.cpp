// SPDX-License-Identifier: GPL-3.0-or-later
// Another writer changes the open notebook while the window shows an article.
#include "MainWindowFixture.h"

#include "ui/platform/MessageBox.h"

#include <QCoreApplication>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

enum Choice { KeepBoth, Replace, Cancel };

class OutsideChange : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        path = CreateNotebook("shared", "pw");
        SaveNewArticle("Plan", "first plan");
        SaveNewArticle("Other", "other text");
        ClickRow(0);
        other.m_currentPassword = "pw";
    }

    // A second writer (a core of its own, as another program has) changes
    // the article and adds one; the window notices without being asked.
    void WriteElsewhere()
    {
        other.SaveArticleBody(path, "Plan", "{\\rtf1 their plan}");
        other.SaveArticleBody(path, "Added", "{\\rtf1 new}");
        ASSERT_TRUE(QTest::qWaitFor([&] { return IndexTitles().contains("Added"); }, 5000));
    }

    void EditAndSave(Choice choice)
    {
        BodyEdit()->moveCursor(QTextCursor::End);
        QTest::keyClicks(BodyEdit(), " mine");
        MessageBox::setNextChoice(choice);
        Trigger(CommandId::SaveArticle);
    }

    NOTEBOOK_CORE other;
    QString path;
};

} // namespace

TEST_F(OutsideChange, IndexReloadsKeepingSelectionAndEditors)
{
    BodyEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(BodyEdit(), " typing");
    WriteElsewhere();
    EXPECT_EQ(IndexTitles(), (QStringList{"Plan", "Other", "Added"}));
    ASSERT_EQ(IndexList()->selectedItems().size(), 1);
    EXPECT_EQ(IndexList()->selectedItems().first()->text(0), "Plan");
    EXPECT_EQ(BodyText(), "first plan typing");
    EXPECT_EQ(m_window->ArticleChanged(), 1);
}

TEST_F(OutsideChange, KeepBothSavesOursUnderANewTitle)
{
    WriteElsewhere();
    EditAndSave(KeepBoth);
    EXPECT_EQ(StoredBodyText(path, "pw", "Plan"), "their plan");
    EXPECT_EQ(StoredBodyText(path, "pw", "Plan (2)"), "first plan mine");
    EXPECT_TRUE(IndexTitles().contains("Plan (2)"));
    ASSERT_EQ(IndexList()->selectedItems().size(), 1);
    EXPECT_EQ(IndexList()->selectedItems().first()->text(0), "Plan (2)") << "the copy saved is shown and selected";
    EXPECT_EQ(TitleEdit()->toPlainText(), "Plan (2)");
    EXPECT_EQ(BodyText(), "first plan mine");
    EXPECT_FALSE(m_window->ArticleChanged());
}

TEST_F(OutsideChange, ReplaceOverwritesAfterAsking)
{
    WriteElsewhere();
    EditAndSave(Replace);
    EXPECT_EQ(StoredBodyText(path, "pw", "Plan"), "first plan mine");
    EXPECT_EQ(MessageBox::takeShownTexts().size(), 1);
}

TEST_F(OutsideChange, CancelWritesNothingAndKeepsTheEdit)
{
    WriteElsewhere();
    EditAndSave(Cancel);
    EXPECT_EQ(StoredBodyText(path, "pw", "Plan"), "their plan");
    EXPECT_EQ(BodyText(), "first plan mine");
    EXPECT_EQ(m_window->ArticleChanged(), 1);
}

TEST_F(OutsideChange, OwnSavesAskNothing)
{
    for (const char* words : {" mine", " again"}) {
        BodyEdit()->moveCursor(QTextCursor::End);
        QTest::keyClicks(BodyEdit(), words);
        Trigger(CommandId::SaveArticle);
        QCoreApplication::processEvents(); // the watcher's events for our own write, queued by the write itself
    }
    EXPECT_TRUE(MessageBox::takeShownTexts().isEmpty());
    EXPECT_EQ(StoredBodyText(path, "pw", "Plan"), "first plan mine again");
}

// The window keeps the notebook it read; a click right after another writer
// replaced the file, before any notice of the change, still shows the new text.
TEST_F(OutsideChange, ClickAfterAnotherWriterShowsTheNewText)
{
    EXPECT_TRUE(m_window->Session().HoldsCurrent(path)) << "kept across the window's own saves";
    other.SaveArticleBody(path, "Other", "{\\rtf1 rewritten elsewhere}");
    ClickRow(1);
    EXPECT_EQ(BodyText(), "rewritten elsewhere");
    EXPECT_TRUE(m_window->Session().HoldsCurrent(path));
}
