// SPDX-License-Identifier: GPL-3.0-or-later
// A notebook that cannot be written keeps the change on screen and offers a copy for it.
#include "MainWindowFixture.h"

#include "ui/platform/FileDialog.h"
#include "ui/platform/MessageBox.h"

#include <QFile>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// Tries to save a changed article into a notebook whose file is read-only, and checks the file,
// the session and the screen after each answer to the message. The fixture stores one article,
// takes the write permission away and types a change that stays unsaved. Answers are set before
// SaveArticle is triggered, because the message and the file dialog appear while that command
// runs. The enumerators are the numbers of the message's buttons.
enum Choice { SaveCopy, Ok };

class ReadOnlyNotebook : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        original = CreateNotebook("kept", "pw");
        SaveNewArticle("Plan", "first");
        ClickRow(0);
        // Permissions change only after the article is stored, since that save still has to write
        // the file.
        ASSERT_TRUE(QFile::setPermissions(original, QFile::ReadOwner | QFile::ReadGroup));
        BodyEdit()->moveCursor(QTextCursor::End);
        QTest::keyClicks(BodyEdit(), " change");
        // Drops messages recorded during setup, so a test counts only its own.
        MessageBox::takeShownTexts();
    }

    QString original;
};

} // namespace

TEST_F(ReadOnlyNotebook, SaveACopyWithThisChangeWritesTheChangeIntoTheCopy)
{
    const QString copy = m_folders.path("copy.SP");
    // Two answers are needed: the button that asks for a copy, then the copy's file name.
    MessageBox::setNextChoice(SaveCopy);
    FileDialog::setNextFileName(copy);
    Trigger(CommandId::SaveArticle);

    const QStringList shown = MessageBox::takeShownTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("read-only")) << shown[0].toStdString();
    EXPECT_EQ(StoredBodyText(copy, "pw", "Plan"), "first change");
    EXPECT_EQ(StoredBodyText(original, "pw", "Plan"), "first") << "the read-only notebook is left as it was";
    EXPECT_EQ(m_window->Session().Path(), copy);
    EXPECT_EQ(TitleEdit()->toPlainText(), "Plan");
    EXPECT_EQ(BodyText(), "first change");
    EXPECT_EQ(IndexList()->selectedItems().value(0)->text(0), "Plan");
    EXPECT_FALSE(m_window->ArticleChanged());

    // The copy takes later changes, though its original was read-only.
    BodyEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(BodyEdit(), " again");
    Trigger(CommandId::SaveArticle);
    EXPECT_EQ(StoredBodyText(copy, "pw", "Plan"), "first change again");
}

TEST_F(ReadOnlyNotebook, OkOrACancelledCopyKeepsTheChangeOnScreen)
{
    // Neither answer may alter anything, so the second round starts from the same unsaved change
    // as the first.
    for (const auto& answer : {std::function<void()>([] { MessageBox::setNextChoice(Ok); }), std::function<void()>([] {
                                   MessageBox::setNextChoice(SaveCopy);
                                   FileDialog::setNextCancel();
                               })}) {
        answer();
        Trigger(CommandId::SaveArticle);
        EXPECT_EQ(BodyText(), "first change");
        EXPECT_TRUE(m_window->ArticleChanged());
        EXPECT_EQ(m_window->Session().Path(), original);
        EXPECT_EQ(StoredBodyText(original, "pw", "Plan"), "first");
    }
    // The change is still unsaved here; removing the mark lets the window be torn down as
    // unchanged.
    m_window->setArticleChanged(false);
}
