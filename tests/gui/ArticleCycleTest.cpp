// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "core/Clock.h"
#include "ui/editors/SingleLineRichEdit.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/MessageBox.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

using ArticleCycle = MainWindowTest;

TEST_F(ArticleCycle, EmptyTitleBecomesTimestamp)
{
    const QString path = CreateNotebook("stamps", "pw");
    // The clock is fixed so that the title can be foretold: 31 December 2024, 23:59:58 becomes
    // 20241231235958, year first and without separators.
    Clock::setTestTime(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));
    TypeArticle("", "untitled body");
    Trigger(CommandId::SaveArticle);
    EXPECT_EQ(IndexTitles(), QStringList{"20241231235958"});
    EXPECT_EQ(StoredBodyText(path, "pw", "20241231235958"), "untitled body");
}

TEST_F(ArticleCycle, SavingExistingTitleReplacesItsBodyInPlace)
{
    const QString path = CreateNotebook("replace", "pw");
    SaveNewArticle("a", "one");
    SaveNewArticle("b", "bee");
    // A new title leaves the editors empty.
    EXPECT_TRUE(TitleEdit()->toPlainText().isEmpty());
    EXPECT_TRUE(BodyText().isEmpty());

    ClickRow(0);
    // With everything selected, the typed text replaces "one" instead of being added to it.
    BodyEdit()->selectAll();
    QTest::keyClicks(BodyEdit(), "two");
    EXPECT_EQ(m_window->ArticleChanged(), 1);
    Trigger(CommandId::SaveArticle);

    // The row keeps its place, and the editors keep the article on screen, unlike after saving a
    // new title.
    EXPECT_EQ(IndexTitles(), QStringList({"a", "b"}));
    EXPECT_EQ(StoredBodyText(path, "pw", "a"), "two");
    EXPECT_EQ(TitleEdit()->toPlainText(), "a");
    EXPECT_EQ(BodyText(), "two");
    EXPECT_EQ(m_window->ArticleChanged(), 0);
}

TEST_F(ArticleCycle, SavingWithNoNotebookOpenAsksForFileAndPassword)
{
    TypeArticle("first", "body");
    // The answers are queued first because both dialogs run inside Trigger. The name is given
    // without an extension, and the file is then found as created.SP.
    FileDialog::setNextFileName(m_folders.path("created"));
    QueuePasswordSetting("pw");
    Trigger(CommandId::SaveArticle);
    const QString path = m_folders.path("created.SP");
    EXPECT_EQ(StoredTitles(path, "pw"), QStringList({"first"}));
    EXPECT_EQ(IndexTitles(), QStringList({"first"}));
    EXPECT_EQ(m_window->ArticleChanged(), 0);
}

TEST_F(ArticleCycle, SelectingRowShowsStoredBodyWithoutMarkingChange)
{
    CreateNotebook("show", "pw");
    SaveNewArticle("same", "first copy");
    SaveNewArticle("other", "x");
    ClickRow(0);
    EXPECT_EQ(BodyText(), "first copy");
    // Loading a body changes the editor's text from code; that must not count as an edit, or
    // moving to another row would ask to save.
    EXPECT_EQ(m_window->ArticleChanged(), 0);
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList());
}

// Every command that replaces the editors' content offers to save first.
struct SaveQuestionCase {
    // Becomes the first part of the test's name, so it may hold only letters and digits.
    const char* name;
    CommandId command;
    // Queues the answers for dialogs the command opens itself, after the question about saving.
    std::function<void()> answerCommandDialogs;
};

// Each test gets one command paired with one answer: five commands and two answers make ten tests.
class SaveQuestion : public MainWindowTest,
                     public ::testing::WithParamInterface<std::tuple<SaveQuestionCase, MessageBox::Answer>> {};

TEST_P(SaveQuestion, YesSavesAndNoDropsTheChangeMark)
{
    const auto& [command, answer] = GetParam();
    const QString path = CreateNotebook("asked", "pw");
    TypeArticle("pending", "unsaved words");
    // Drops texts recorded during the set-up, so that the first one read below belongs to the
    // command.
    MessageBox::takeShownTexts();

    MessageBox::setNextAnswer(answer);
    command.answerCommandDialogs();
    Trigger(command.command);

    // value(0) gives an empty string when no box was shown, so a missing question is a failed
    // comparison and not an access out of range.
    EXPECT_EQ(MessageBox::takeShownTexts().value(0), "The article was changed. Save the article?");
    const bool saved = answer == MessageBox::Answer::Yes;
    // Yes must have stored the article under its title and No must not, while the change mark is
    // cleared either way.
    EXPECT_EQ(StoredTitles(path, "pw").contains("pending"), saved);
    EXPECT_EQ(m_window->ArticleChanged(), 0);
}

// The file commands get a cancelled file dialog, so they ask their question and then go no
// further. NewArticle and Exit have nothing more to answer.
const SaveQuestionCase SaveQuestionCommands[] = {
    {"NewArticle", CommandId::NewArticle, [] {}},
    {"NewFile", CommandId::NewFile, [] { FileDialog::setNextCancel(); }},
    {"OpenFile", CommandId::OpenFile, [] { FileDialog::setNextCancel(); }},
    {"SaveAs", CommandId::SaveAs, [] { FileDialog::setNextCancel(); }},
    {"Exit", CommandId::Exit, [] {}},
};

INSTANTIATE_TEST_SUITE_P(Commands, SaveQuestion,
                         ::testing::Combine(::testing::ValuesIn(SaveQuestionCommands),
                                            ::testing::Values(MessageBox::Answer::Yes, MessageBox::Answer::No)),
                         [](const auto& tested) {
                             // Joins command and answer into names such as NewFileYes; test names
                             // have to be unique within the suite.
                             return std::string(std::get<0>(tested.param).name)
                                 + (std::get<1>(tested.param) == MessageBox::Answer::Yes ? "Yes" : "No");
                         });

TEST_F(ArticleCycle, NoKeepsTextOnScreenAndIsNotAskedAgain)
{
    CreateNotebook("twice", "pw");
    TypeArticle("draft", "words");
    MessageBox::setNextAnswer(MessageBox::Answer::No);
    FileDialog::setNextCancel();
    Trigger(CommandId::OpenFile);
    EXPECT_EQ(TitleEdit()->toPlainText(), "draft");
    MessageBox::takeShownTexts();
    // No message box answer is queued this time: the earlier No cleared the mark although the text
    // stayed, so the second command must go straight to the file dialog.
    FileDialog::setNextCancel();
    Trigger(CommandId::OpenFile);
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList());
}

TEST_F(ArticleCycle, DeleteAsksOnlyWithSelectionAndRemovesRowKeepingFileSize)
{
    const QString path = CreateNotebook("delete", "pw");
    SaveNewArticle("keep", "k");
    SaveNewArticle("drop", "d");
    MessageBox::takeShownTexts();

    // Saving a new title leaves no row selected, so the command has nothing to delete and must
    // stay silent.
    m_window->OnDeleteSelectedArticle();
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList());

    ClickRow(1);
    MessageBox::setNextAnswer(MessageBox::Answer::No);
    m_window->OnDeleteSelectedArticle();
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList({"Delete “drop”? It stays in the notebook's history."}));
    EXPECT_EQ(IndexTitles(), QStringList({"keep", "drop"}));

    ClickRow(1);
    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    m_window->OnDeleteSelectedArticle();
    EXPECT_EQ(IndexTitles(), QStringList({"keep"}));
    EXPECT_EQ(StoredTitles(path, "pw"), QStringList({"keep"}));
    // The deleted article stays in the file as an empty element pair.
    NOTEBOOK_CORE core;
    const QString document = QString::fromStdString(core.LoadDocumentText(path));
    // Counts opening article tags in the file as a fresh core reads it: one for "keep" and one for
    // the emptied "drop".
    EXPECT_EQ(document.count("<" + core.m_articleTag + ">"), 2);
}

TEST_F(ArticleCycle, WebPageCommandsNeitherAskNorTouchTheArticle)
{
    CreateNotebook("web", "pw");
    TypeArticle("editing", "text");
    // The spies count the requests at the window's signals, which shows that the commands got
    // through.
    QSignalSpy about(m_window.get(), &VOLRA_NOTEBOOK_MAIN_WINDOW::AboutRequested);
    QSignalSpy donation(m_window.get(), &VOLRA_NOTEBOOK_MAIN_WINDOW::DonationRequested);
    MessageBox::takeShownTexts();
    Trigger(CommandId::About);
    Trigger(CommandId::Donation);
    EXPECT_EQ(about.count(), 1);
    EXPECT_EQ(donation.count(), 1);
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList());
    EXPECT_EQ(m_window->ArticleChanged(), 1);
    // The typed article is not saved in this test, so its mark is taken off by hand at the end.
    m_window->setArticleChanged(false);
}

// The caption and the title field show a changed article with an asterisk until it is saved or let go.
TEST_F(ArticleCycle, ChangedArticleIsMarkedInCaptionAndTitleField)
{
    const auto* title = static_cast<SingleLineRichEdit*>(TitleEdit());
    // Caption, window state and title field are checked together, so that none of the three signs
    // can lag behind the others.
    const auto expectMarked = [&](const QString& caption, bool marked) {
        EXPECT_EQ(ShownCaption(), caption);
        EXPECT_EQ(m_window->isWindowModified(), marked);
        EXPECT_EQ(title->ChangedMarkShown(), marked);
    };
    // Typing marks the article even with no notebook open; the asterisk then follows the bare
    // program name.
    TypeText(BodyEdit(), "x");
    expectMarked("VOLRA QUILLSAFE*", true);
    MessageBox::setNextAnswer(MessageBox::Answer::No);
    Trigger(CommandId::NewArticle);
    expectMarked("VOLRA QUILLSAFE", false);

    CreateNotebook("marks", "pw");
    expectMarked("VOLRA QUILLSAFE - marks.SP", false);
    TypeArticle("t", "body");
    expectMarked("VOLRA QUILLSAFE - marks.SP*", true);
    Trigger(CommandId::SaveArticle);
    expectMarked("VOLRA QUILLSAFE - marks.SP", false);

    SaveNewArticle("u", "other");
    ClickRow(0);
    expectMarked("VOLRA QUILLSAFE - marks.SP", false);
    // End puts the caret behind "body", so the exclamation mark makes "body!", the text looked for
    // in the file below.
    QTest::keyClick(BodyEdit(), Qt::Key_End);
    QTest::keyClick(BodyEdit(), '!');
    expectMarked("VOLRA QUILLSAFE - marks.SP*", true);
    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    // Leaving the changed "t" for "u" raises the question. Yes has to store "t" before the other
    // article fills the editors, and the newly shown one starts unmarked.
    ClickRow(1);
    expectMarked("VOLRA QUILLSAFE - marks.SP", false);
    EXPECT_EQ(StoredBodyText(m_window->Session().Path(), "pw", "t"), "body!");
}
