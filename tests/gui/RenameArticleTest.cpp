// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <functional>

namespace {

// Exercises renaming through the window and checks the result in the notebook file as well as on
// screen. SetUp stores One, Two and Three in that order, so they sit in rows 0 to 2 of the index.
// The rename dialog gets its answer from a filler queued before the command is triggered. Saving
// an open article under a changed title takes another path: a message box asks for a choice, and
// that choice is queued beforehand too.
class RenameArticleTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_path = CreateNotebook("rename", "pw");
        SaveNewArticle("One", "first");
        SaveNewArticle("Two", "second");
        SaveNewArticle("Three", "third");
    }

    // Answers the rename dialog: the field's text replaced by `title`, then Enter.
    static void QueueNewTitle(const QString& title)
    {
        // The title is captured by value because the filler runs after this function has returned.
        // A failed ASSERT_NE leaves the filler only, not the test that queued it.
        ModalDialog::setNextFiller([title](QDialog& dialog) {
            auto* field = dialog.findChild<QLineEdit*>("renameTitleEdit");
            ASSERT_NE(field, nullptr);
            field->selectAll();
            TypeText(field, title);
            QTest::keyClick(field, Qt::Key_Return);
        });
    }

    // Gives an empty string when no row is selected, so a comparison fails cleanly and first() is
    // not called on an empty list.
    QString SelectedTitle() const
    {
        const QList<QTreeWidgetItem*> rows = IndexList()->selectedItems();
        return rows.isEmpty() ? QString() : rows.first()->text(0);
    }

    QString m_path;
};

TEST_F(RenameArticleTest, F2InTheIndexRenamesInPlaceAndShowsTheArticle)
{
    ClickRow(1);
    IndexList()->setFocus();
    // Focus arrives through the event loop, so the test waits up to two seconds for it before F2
    // is sent to the index.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == IndexList(); }, 2000));
    QueueNewTitle("Zwei");
    QTest::keyClick(IndexList(), Qt::Key_F2);

    EXPECT_EQ(StoredTitles(m_path, "pw"), (QStringList{"One", "Zwei", "Three"})) << "the place is kept";
    EXPECT_EQ(StoredBodyText(m_path, "pw", "Zwei"), "second");
    EXPECT_EQ(IndexTitles(), (QStringList{"One", "Zwei", "Three"}));
    EXPECT_EQ(SelectedTitle(), "Zwei");
    EXPECT_EQ(TitleEdit()->toPlainText(), "Zwei");
    EXPECT_EQ(BodyText(), "second");
    // The rename is written at once and leaves nothing unsaved behind.
    EXPECT_EQ(m_window->ArticleChanged(), 0);
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList());
}

TEST_F(RenameArticleTest, ToolsItemAndIndexMenuRenameAndATakenTitleIsRefused)
{
    auto* tools = m_window->menuBar()->findChild<QMenu*>("menuTools");
    ASSERT_TRUE(tools->actions().contains(m_window->Action(CommandId::RenameArticle)));
    EXPECT_TRUE(m_window->findChild<QMenu*>("INDEX")->actions().contains(m_window->Action(CommandId::RenameArticle)));

    ClickRow(0);
    QueueNewTitle("Three");
    Trigger(CommandId::RenameArticle);
    const QStringList shown = MessageBox::takeShownTexts();
    // ASSERT, since first() below needs an entry.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains("already exists")) << shown.first().toStdString();
    EXPECT_EQ(StoredTitles(m_path, "pw"), (QStringList{"One", "Two", "Three"}));

    // The refusal leaves row 0 selected, so this second attempt still applies to One and turns it
    // into Eins.
    QueueNewTitle("Eins");
    Trigger(CommandId::RenameArticle);
    EXPECT_EQ(StoredTitles(m_path, "pw"), (QStringList{"Eins", "Two", "Three"}));

    QueueDialogCancel();
    Trigger(CommandId::RenameArticle);
    EXPECT_EQ(StoredTitles(m_path, "pw"), (QStringList{"Eins", "Two", "Three"}));
}

TEST_F(RenameArticleTest, SavingUnderAChangedTitleAsksNewArticleOrRename)
{
    // The number given to setNextChoice picks the button: 0 new article, 1 rename, 2 cancel. A new
    // article goes to the end of the list and leaves Two in place, while a rename keeps position
    // 1. Cancel writes nothing, so the article stays changed.
    const struct {
        const char* name;
        std::function<void()> answer;
        QStringList titles;
        bool stillChanged;
    } cases[] = {
        {"New article, as before", [] { MessageBox::setNextChoice(0); }, {"One", "Two", "Three", "Renamed"}, false},
        {"Rename", [] { MessageBox::setNextChoice(1); }, {"One", "Renamed", "Three"}, false},
        {"Cancel", [] { MessageBox::setNextChoice(2); }, {"One", "Two", "Three"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartWindow();
        // SetUp and earlier cases leave a notebook at this path. It is removed so that the next
        // one starts empty; the same name "rename" is used again, and m_path goes on serving for
        // the checks.
        QFile::remove(m_path);
        CreateNotebook("rename", "pw");
        // The body is the title in lower case, so Two holds "two" and becomes "two more" after the
        // typing below.
        for (const char* title : {"One", "Two", "Three"})
            SaveNewArticle(title, QString(title).toLower());
        ClickRow(1);
        TitleEdit()->selectAll();
        TypeText(TitleEdit(), "Renamed");
        TypeText(BodyEdit(), " more");
        c.answer();
        Trigger(CommandId::SaveArticle);
        EXPECT_EQ(MessageBox::takeShownTexts(), QStringList{"Save as a new article “Renamed”, or rename “Two”?"});
        EXPECT_EQ(StoredTitles(m_path, "pw"), c.titles);
        EXPECT_EQ(m_window->ArticleChanged(), c.stillChanged ? 1 : 0);
        // After Cancel no article called Renamed exists, so there is no body to compare.
        if (c.titles.contains("Renamed")) {
            EXPECT_EQ(StoredBodyText(m_path, "pw", "Renamed"), "two more");
        }
        // Cancel leaves the article marked as changed, and closing a window in that state asks
        // whether to save. Clearing the flag keeps that question out of the next case.
        m_window->setArticleChanged(false);
    }
}

} // namespace
