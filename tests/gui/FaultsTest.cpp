// SPDX-License-Identifier: GPL-3.0-or-later
#include "FailingWrites.h"
#include "MainWindowFixture.h"

#include "core/Preferences.h"
#include "ui/editors/SingleLineRichEdit.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QTextEdit>
#include <functional>
#include <sys/stat.h>

// Breaks files underneath the running window and checks that the user is told which file is
// concerned and that typed text is not lost. The faults are a removed or overwritten notebook,
// writes that fail, an article without a body, and named pipes in place of the settings files.
// Tests empty the list of shown messages before the step under test, so that
// ExpectOneMessageNaming can count exactly. ExpectArticleKeptAsChanged then confirms that the
// editors still hold the article and that it still counts as unsaved.
class Faults : public MainWindowTest {
protected:
    void ExpectArticleKeptAsChanged(const QString& title, const QString& body)
    {
        EXPECT_EQ(TitleEdit()->toPlainText(), title);
        EXPECT_EQ(BodyText(), body);
        EXPECT_EQ(m_window->ArticleChanged(), 1);
    }
    // After the questions asked, exactly one message was shown, naming the file.
    void ExpectOneMessageNaming(const QString& path, const QStringList& questions = {})
    {
        QStringList shown = MessageBox::takeShownTexts();
        // Asserted before the list is taken apart, since first() on an empty list is not allowed.
        // With one question asked, two texts are expected: the question, then the message.
        ASSERT_EQ(shown.size(), questions.size() + 1) << shown.join(" | ").toStdString();
        EXPECT_EQ(shown.mid(0, questions.size()), questions);
        shown = shown.mid(questions.size());
        // The window shows paths with native separators, so the path is converted before it is
        // looked for.
        EXPECT_TRUE(shown.first().contains(QDir::toNativeSeparators(path))) << shown.first().toStdString();
    }
    void TearDown() override
    {
        // Several tests end with an article still marked as changed; the mark is cleared so that
        // the base class does not close a window with unsaved text.
        m_window->setArticleChanged(false);
        MainWindowTest::TearDown();
    }
};

TEST_F(Faults, CancelledSaveDialogWithNoNotebookSaysSoAndKeepsArticle)
{
    TypeArticle("unsaved", "precious");
    FileDialog::setNextCancel();
    Trigger(CommandId::SaveArticle);
    EXPECT_EQ(MessageBox::takeShownTexts(),
              QStringList({"The article was not saved because no notebook was chosen for it."}));
    ExpectArticleKeptAsChanged("unsaved", "precious");
}

// A notebook that goes away or is damaged after it was opened: selecting,
// deleting and saving each name the file, and the typed article stays.
TEST_F(Faults, NotebookLostAfterOpeningIsNamedOnSelectDeleteAndSave)
{
    const struct {
        const char* name;
        // Returns whether the damage was really done. The test asserts it, since an intact
        // notebook would make the checks below meaningless.
        std::function<bool(const QString&)> damage;
    } cases[] = {
        {"removed", [](const QString& path) { return QFile::remove(path); }},
        {"undecipherable",
         [](const QString& path) {
             // Truncation replaces the whole notebook by 32 characters; the file still exists and
             // can be read, unlike in the "removed" case.
             QFile file(path);
             return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                 && file.write("00112233445566778899AABBCCDDEEFF") == 32;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = CreateNotebook(c.name, "pw");
        SaveNewArticle("listed", "x");
        ASSERT_TRUE(c.damage(path));
        MessageBox::takeShownTexts();

        // Selecting the row has to read the article from the file, which is where the loss first
        // shows.
        ClickRow(0);
        ExpectOneMessageNaming(path);

        // The deletion is confirmed, so the failure comes from the file and not from a declined
        // question.
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        m_window->OnDeleteSelectedArticle();
        ExpectOneMessageNaming(path, {VOLRA_NOTEBOOK_MAIN_WINDOW::DeleteQuestion("listed")});

        Trigger(CommandId::NewArticle);
        TypeArticle("new", "words");
        Trigger(CommandId::SaveArticle);
        ExpectOneMessageNaming(path);
        ExpectArticleKeptAsChanged("new", "words");
        // The next round creates another notebook in the same window and must not start with this
        // article still unsaved.
        m_window->setArticleChanged(false);
    }
}

TEST_F(Faults, FailedWriteKeepsArticleAndStopsExit)
{
    const QString path = CreateNotebook("full", "pw");
    SaveNewArticle("kept", "old");
    TypeArticle("second", "new text");
    MessageBox::takeShownTexts();
    const int ok = 1; // beside "Save a copy with this change…"
    MessageBox::setNextChoice(ok);
    {
        // The limit applies to the whole process, so the braces end it before the checks go on to
        // use files normally.
        FailingWrites failing;
        Trigger(CommandId::SaveArticle);
    }
    ExpectOneMessageNaming(path);
    ExpectArticleKeptAsChanged("second", "new text");
    // Read back from the file: the failed save must leave the earlier contents whole, neither cut
    // short nor with the second article.
    EXPECT_EQ(StoredTitles(path, "pw"), QStringList({"kept"}));

    // Two replies are queued for Exit: Yes for its question, and the choice for the message about
    // the failed write.
    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    MessageBox::setNextChoice(ok);
    {
        FailingWrites failing;
        Trigger(CommandId::Exit);
    }
    EXPECT_TRUE(m_window->isVisible());
    ExpectArticleKeptAsChanged("second", "new text");
}

TEST_F(Faults, DamagedArticleIsNamedAndTheRestListed)
{
    const QString path = CreateNotebook("damaged", "pw");
    SaveNewArticle("First", "first body");
    SaveNewArticle("Second", "second body");
    NOTEBOOK_CORE core;
    std::string text = core.LoadDocumentText(path);
    const std::string bodyTag = core.m_bodyTag.toStdString();
    const auto body = text.find("<" + bodyTag + ">");
    // The length runs from the opening tag to the end of the closing one; the 3 counts the "</"
    // and ">" around the tag name. A four-letter name, for instance, makes a closing tag of 4 + 3
    // = 7 characters.
    text.erase(body, text.find("</" + bodyTag + ">", body) + bodyTag.size() + 3 - body); // the first body
    ASSERT_TRUE(core.SaveDocumentText(path, text));
    MessageBox::takeShownTexts();

    OpenNotebook(path, "pw");
    EXPECT_EQ(IndexTitles(), QStringList{"Second"});
    ExpectOneMessageNaming(path);
    SaveNewArticle("Third", "third body");
    EXPECT_EQ(StoredTitles(path, "pw"), (QStringList{"Second", "Third"}));
    DamagedArticles damaged;
    // This core has only loaded and saved the raw text so far; it needs the password before it can
    // list the titles.
    core.m_currentPassword = "pw";
    core.ListTitles(path, &damaged);
    // The save of "Third" rewrote the notebook, yet the article that could not be listed must
    // still be in it.
    ASSERT_EQ(damaged.size(), 1u) << "kept through the save";
    EXPECT_EQ(damaged[0].Describe(), "article 1 (\"First\"): it has no body");
}

TEST_F(Faults, SettingsAndPreferencesFilesSetAsideAreToldInTheStatusBar)
{
    const QString settings = NOTEBOOK_CORE().m_settingsPath;
    const QString preferences = Preferences::FilePath();
    // mkfifo fails where a file already exists, so both paths are cleared first. The settings file
    // must be there to remove; the preferences file may not exist yet, so its folder is made and
    // the result of its removal is not checked.
    ASSERT_TRUE(QFile::remove(settings));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(preferences).path()));
    QFile::remove(preferences);
    for (const QString& path : {settings, preferences})
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    RestartWindow(); // would wait for ever on either pipe
    const QString shown = m_window->statusBar()->currentMessage();
    EXPECT_TRUE(shown.contains("The settings file " + settings + " cannot be used (it is a named pipe"))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains("The preferences file " + preferences + " cannot be used (it is a named pipe"))
        << shown.toStdString();
    // isFile() is false for a pipe, so this shows that a regular file has taken its place.
    EXPECT_TRUE(QFileInfo(settings).isFile()) << "a new settings file";
}
