// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"
#include "ui/editors/SingleLineRichEdit.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// Checks what the window does with the answers to its questions when saving, leaving, opening,
// overwriting or creating a notebook. Answers are queued before the action that raises the
// question, either as a ready choice or as a handler that presses keys in the box. The outcome is
// then read from the notebook file, from the editors and from the changed flag. Where an article
// is left unsaved at the end, the test clears that flag.
const QString SaveQuestion = QStringLiteral("The article was changed. Save the article?");

class SafeAnswers : public MainWindowTest {
protected:
    // Handles events while it waits, up to two seconds, because focus may return only some time
    // after a box has closed. False means that the time ran out.
    bool FocusReturnsTo(QWidget* control)
    {
        return QTest::qWaitFor([control] { return QApplication::focusWidget() == control; }, 2000);
    }
};

// Escape on a Yes/No question answers nothing: the box stays, and only the
// button chosen afterwards counts.
TEST_F(SafeAnswers, EscapeOnTheSaveQuestionKeepsTheBoxOpen)
{
    const QString path = CreateNotebook("escape", "pw");
    SaveNewArticle("kept", "old");
    ClickRow(0);
    // The caret stands at the end of an opened article, so "old" becomes "oldnew ".
    QTest::keyClicks(BodyEdit(), "new ");
    bool openAfterEscape = false;
    // Runs while the question is open. The flag is captured by reference and read after Trigger,
    // when the box is gone.
    MessageBox::setNextHandler([&openAfterEscape](QMessageBox& box) {
        QTest::keyClick(&box, Qt::Key_Escape);
        // A second press, so that a box which withstands only the first one fails as well.
        QTest::keyClick(&box, Qt::Key_Escape);
        openAfterEscape = box.isVisible();
        // The handler has to end the box itself. The stored "oldnew " then shows that Yes was the
        // answer that counted.
        box.button(QMessageBox::Yes)->click();
    });
    Trigger(CommandId::NewArticle);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(StoredBodyText(path, "pw", "kept"), "oldnew ");
}

TEST_F(SafeAnswers, CancelOnTheExitQuestionKeepsEverything)
{
    CreateNotebook("stay", "pw");
    TypeArticle("draft", "words");
    const auto cancel = [] { MessageBox::setNextAnswer(MessageBox::Answer::Cancel); };
    // This question offers Cancel, and Escape is expected to act as Cancel here, unlike in the
    // Yes/No question above.
    const auto escape = [] {
        MessageBox::setNextHandler([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    };
    const struct {
        const char* name;
        std::function<void()> answer;
        std::function<void()> leave;
    } ways[] = {
        {"Exit", cancel, [this] { Trigger(CommandId::Exit); }},
        {"Ctrl+Q", cancel, [this] { QTest::keyClick(BodyEdit(), Qt::Key_Q, Qt::ControlModifier); }},
        {"close button", cancel, [this] { m_window->close(); }},
        {"Escape in the question", escape, [this] { m_window->close(); }},
    };
    // All the ways run on the same window and draft, so a way that lost something would also spoil
    // the ones after it.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // Drops texts from earlier steps, so that the first entry read below belongs to this
        // round.
        MessageBox::takeShownTexts();
        way.answer();
        way.leave();
        EXPECT_TRUE(m_window->isVisible());
        EXPECT_EQ(TitleEdit()->toPlainText(), "draft");
        EXPECT_EQ(BodyText(), "words");
        EXPECT_EQ(m_window->ArticleChanged(), 1);
        // value(0) gives an empty string when no box was shown, so the check fails without reading
        // past the end of the list.
        EXPECT_EQ(MessageBox::takeShownTexts().value(0), SaveQuestion);
        // The window is made active and the body focused again, so the next way starts from the
        // same state, with keys reaching the editor.
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        BodyEdit()->setFocus();
    }
    m_window->setArticleChanged(false);
}

TEST_F(SafeAnswers, FocusComesBackAfterAnInvalidPassword)
{
    const QString path = CreateNotebook("locked", "pw");
    RestartWindow();
    BodyEdit()->setFocus();
    // The starting point has to be certain: focus can only be said to come back if it was in the
    // body before the password was refused.
    ASSERT_TRUE(FocusReturnsTo(BodyEdit()));
    OpenNotebook(path, "wrong");
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList({"Invalid Password."}));
    EXPECT_TRUE(FocusReturnsTo(BodyEdit()));
    // Shortcuts work again without a click.
    QTest::keyClick(BodyEdit(), Qt::Key_N, Qt::ControlModifier);
    // Typed into whichever widget has the focus, so the text reaches the body only if Ctrl+N left
    // the focus there.
    QTest::keyClicks(QApplication::focusWidget(), "typed");
    EXPECT_EQ(BodyText(), "typed");
    m_window->setArticleChanged(false);
}

TEST_F(SafeAnswers, CaptionNamesNoNotebookAfterARefusedOpen)
{
    const QString path = CreateNotebook("refused", "pw");
    ASSERT_EQ(ShownCaption(), "VOLRA QUILLSAFE - refused.SP");
    // The notebook was open until now. The refused password closes it as well, so caption and
    // session path must both be empty of it.
    OpenNotebook(path, "wrong");
    EXPECT_EQ(ShownCaption(), "VOLRA QUILLSAFE");
    EXPECT_TRUE(m_window->Session().Path().isEmpty());

    OpenNotebook(path, "pw");
    EXPECT_EQ(ShownCaption(), "VOLRA QUILLSAFE - refused.SP");
}

TEST_F(SafeAnswers, YesAfterClickingAnotherRowSavesAndShowsThatRow)
{
    const QString path = CreateNotebook("rows", "pw");
    SaveNewArticle("A", "alpha");
    SaveNewArticle("B", "beta");
    // The cases depend on their order: the first saves " edited" into A, and the second expects to
    // see that text when it clicks A.
    const struct {
        const char* name;
        int editedRow; // -1: a new article
        int clickedRow;
        const char* shownTitle;
        const char* shownBody;
    } cases[] = {{"opened article", 0, 1, "B", "beta"}, {"new article", -1, 0, "A", "alpha edited"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.editedRow >= 0) {
            ClickRow(c.editedRow);
            QTest::keyClicks(BodyEdit(), " edited");
        } else {
            Trigger(CommandId::NewArticle);
            TypeArticle("C", "gamma");
        }
        // Answers the save question that clicking another row raises while the article is changed.
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        ClickRow(c.clickedRow);
        EXPECT_EQ(TitleEdit()->toPlainText(), c.shownTitle);
        EXPECT_EQ(BodyText(), c.shownBody);
        // Saving C adds a row to the index while the click is being handled, yet the clicked row
        // must be the one selected and shown.
        ASSERT_EQ(IndexList()->selectedItems().size(), 1);
        EXPECT_EQ(IndexList()->selectedItems().first()->text(0), c.shownTitle);
        EXPECT_EQ(m_window->ArticleChanged(), 0);
    }
    EXPECT_EQ(StoredBodyText(path, "pw", "A"), "alpha edited");
    EXPECT_EQ(StoredBodyText(path, "pw", "C"), "gamma");
}

TEST_F(SafeAnswers, NewArticleUnderAnExistingTitleReplacesOnlyAfterYes)
{
    const QString path = CreateNotebook("replace", "pw");
    SaveNewArticle("Taken", "original");
    const QString question = QStringLiteral("An article titled \u201CTaken\u201D already exists. Replace its text?");

    MessageBox::takeShownTexts();
    MessageBox::setNextAnswer(MessageBox::Answer::No);
    // Queued above, the No answers the question that this save raises, because the title is
    // already stored.
    SaveNewArticle("Taken", "intruder");
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList({question}));
    EXPECT_EQ(StoredBodyText(path, "pw", "Taken"), "original");
    EXPECT_EQ(BodyText(), "intruder") << "No keeps the article on screen";
    EXPECT_EQ(m_window->ArticleChanged(), 1) << "and still changed";

    // Enter chooses the default answer, No.
    MessageBox::setNextHandler([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    // Saves the same article again, which works because the earlier No left it on screen and still
    // changed.
    Trigger(CommandId::SaveArticle);
    EXPECT_EQ(StoredBodyText(path, "pw", "Taken"), "original");

    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    Trigger(CommandId::SaveArticle);
    EXPECT_EQ(StoredBodyText(path, "pw", "Taken"), "intruder");
    // Yes overwrites the stored text and adds no second entry with the same title.
    EXPECT_EQ(StoredTitles(path, "pw"), QStringList({"Taken"}));

    // The article opened from that title replaces it without a question.
    ClickRow(0);
    QTest::keyClicks(BodyEdit(), " more");
    // Clears the texts of the questions above, so the empty list expected below speaks for this
    // save alone.
    MessageBox::takeShownTexts();
    Trigger(CommandId::SaveArticle);
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList());
    EXPECT_EQ(StoredBodyText(path, "pw", "Taken"), "intruder more");
}

TEST_F(SafeAnswers, RenamingAnOpenedArticleToAnotherTitleAsksToo)
{
    const QString path = CreateNotebook("rename", "pw");
    SaveNewArticle("one", "first");
    SaveNewArticle("two", "second");
    ClickRow(0);
    TitleEdit()->selectAll();
    // The title typed here belongs to the other article, so saving would overwrite "second" if it
    // didn't ask first.
    QTest::keyClicks(TitleEdit(), "two");
    MessageBox::setNextAnswer(MessageBox::Answer::No);
    Trigger(CommandId::SaveArticle);
    EXPECT_EQ(StoredBodyText(path, "pw", "two"), "second");
    EXPECT_EQ(m_window->ArticleChanged(), 1);
    m_window->setArticleChanged(false);
}

TEST_F(SafeAnswers, ANotebookWithoutPasswordIsSaidToBeOne)
{
    const QString unprotected =
        QStringLiteral("This notebook has no password: anyone who has VOLRA QUILLSAFE can read it.\n"
                       "To protect it, choose FILE > Password Setting.");
    const struct {
        const char* name;
        std::function<void()> create;
    } cases[] = {
        {"New File",
         [this] {
             FileDialog::setNextFileName(m_folders.path("open"));
             // Cancels the dialog that follows the file name. The notebook is created all the same
             // but without a password, and that raises the notice.
             QueueDialogCancel();
             Trigger(CommandId::NewFile);
         }},
        {"first save",
         [this] {
             // No notebook is open after the restart, so saving this article has to create one
             // first, with the same two dialogs.
             TypeArticle("first", "words");
             FileDialog::setNextFileName(m_folders.path("first"));
             QueueDialogCancel();
             Trigger(CommandId::SaveArticle);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartWindow();
        MessageBox::takeShownTexts();
        c.create();
        EXPECT_EQ(MessageBox::takeShownTexts(), QStringList({unprotected}));
    }
    // The counterpart: with a password set, creating a notebook shows no notice.
    CreateNotebook("protected", "pw");
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList());
}

} // namespace
