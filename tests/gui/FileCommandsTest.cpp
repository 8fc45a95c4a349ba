// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "ui/editors/SingleLineRichEdit.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// Checks the commands that create, open and copy notebooks, comparing what the window shows with
// what is in the files. File names and passwords are queued before a command is triggered;
// afterwards the session's path, the caption, the index and the messages are compared. Restarting
// the window between writing and reading makes sure that the articles come from the file and not
// from memory. Where a file must stay untouched or be copied exactly, its bytes are compared
// before and after.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

using FileCommands = MainWindowTest;

TEST_F(FileCommands, NewFileWithPasswordKeepsTwoArticlesThatReopenInDocumentOrder)
{
    const QString path = CreateNotebook("diary", "secret");
    // CreateNotebook was given "diary"; the extension comes from the program.
    EXPECT_EQ(path, m_folders.path("diary.SP"));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(ShownCaption(), "VOLRA QUILLSAFE - diary.SP");

    SaveNewArticle("Zebra", "stripes");
    SaveNewArticle("Apple", "red fruit");
    // "Zebra" stays ahead of "Apple", so the index follows the order of saving and not the
    // alphabet.
    EXPECT_EQ(IndexTitles(), QStringList({"Zebra", "Apple"}));
    EXPECT_EQ(StoredTitles(path, "secret"), QStringList({"Zebra", "Apple"}));

    RestartWindow();
    OpenNotebook(path, "secret");
    // No message at all may appear when the password is right.
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList());
    EXPECT_EQ(IndexTitles(), QStringList({"Zebra", "Apple"}));
    ClickRow(1);
    EXPECT_EQ(TitleEdit()->toPlainText(), "Apple");
    EXPECT_EQ(BodyText(), "red fruit");
    // Loading an article into the editors sets their text, which must not count as a change by the
    // user.
    EXPECT_EQ(m_window->ArticleChanged(), 0);
}

TEST_F(FileCommands, RefusedOrCancelledPasswordLeavesNoNotebookOpen)
{
    const QString path = CreateNotebook("locked", "right");
    SaveNewArticle("title", "body");

    struct Case {
        const char* name;
        // Kept as a function and called inside the loop, so that the reply is queued right before
        // the open command that uses it.
        std::function<void()> answer;
        QStringList messages;
    };
    // "Right" differs from the real password "right" in the first letter's case alone, so the
    // comparison must be exact. Cancelling is no error and brings no message.
    const Case cases[] = {
        {"wrong password", [] { QueuePasswordEntry("Right"); }, {"Invalid Password."}},
        {"cancel", [] { QueueDialogCancel(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartWindow();
        MessageBox::takeShownTexts();
        FileDialog::setNextFileName(path);
        c.answer();
        Trigger(CommandId::OpenFile);
        EXPECT_EQ(MessageBox::takeShownTexts(), c.messages);
        EXPECT_TRUE(IndexTitles().isEmpty());
        EXPECT_TRUE(m_window->Session().Path().isEmpty());
        EXPECT_TRUE(m_window->Session().Path().isEmpty());
        // The open dialog named the file before the password was asked; with
        // no notebook open the caption names none.
        EXPECT_EQ(ShownCaption(), "VOLRA QUILLSAFE");
    }
}

TEST_F(FileCommands, NotebookWithoutPasswordOpensWithoutQuestion)
{
    FileDialog::setNextFileName(m_folders.path("open"));
    // Cancelling the password dialog means different things: for a new notebook it gives one
    // without a password, while for an existing one it stops the opening.
    QueueDialogCancel();
    Trigger(CommandId::NewFile);
    const QString path = m_window->Session().Path();
    SaveNewArticle("plain", "text");

    RestartWindow();
    FileDialog::setNextFileName(path);
    // No password reply is queued here, because none should be asked for.
    Trigger(CommandId::OpenFile);
    EXPECT_EQ(IndexTitles(), QStringList({"plain"}));
    EXPECT_EQ(StoredBodyText(path, "", "plain"), "text");
}

TEST_F(FileCommands, CancelledOpenDialogChangesNothing)
{
    CreateNotebook("kept", "pw");
    SaveNewArticle("one", "1");
    FileDialog::setNextCancel();
    Trigger(CommandId::OpenFile);
    EXPECT_EQ(IndexTitles(), QStringList({"one"}));
    // The notebook that was open stays open, with the same path and articles.
    EXPECT_EQ(m_window->Session().Path(), m_folders.path("kept.SP"));
}

TEST_F(FileCommands, FileDialogsStartOnDesktopThenAtTheLastNotebook)
{
    // Nothing has been opened yet in this test, so there is no last notebook to start from and the
    // desktop is used.
    FileDialog::setNextCancel();
    Trigger(CommandId::OpenFile);
    EXPECT_EQ(FileDialog::lastRequest().startFolder, m_folders.desktopFolder());
    EXPECT_EQ(FileDialog::lastRequest().filter, "VOLRA QUILLSAFE FILES (*.SP)");

    const QString path = CreateNotebook("remembered", "pw");
    // Looks at the dialog that CreateNotebook has just brought up; the proposed name is fourteen
    // digits and the extension. It must be read before the next dialog replaces the request.
    EXPECT_TRUE(QRegularExpression("^\\d{14}\\.SP$").match(FileDialog::lastRequest().proposedName).hasMatch())
        << FileDialog::lastRequest().proposedName.toStdString();

    // A new window still starts at the notebook, so its path is remembered beyond the life of the
    // old window.
    RestartWindow();
    FileDialog::setNextCancel();
    Trigger(CommandId::NewFile);
    EXPECT_EQ(FileDialog::lastRequest().startFolder, path);
}

TEST_F(FileCommands, ExtensionIsForcedExactly)
{
    const struct {
        // The comparison with ".SP" respects case: "notes.sp" does not count as having the
        // extension and becomes "notes.sp.SP", while "other.SP" stays as typed.
        const char* typed;
        const char* created;
    } cases[] = {{"notes", "notes.SP"}, {"notes.sp", "notes.sp.SP"}, {"other.SP", "other.SP"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CreateNotebook(c.typed, "pw");
        EXPECT_EQ(m_window->Session().Path(), m_folders.path(c.created));
        EXPECT_TRUE(QFile::exists(m_folders.path(c.created)));
        EXPECT_EQ(ShownCaption(), QString("VOLRA QUILLSAFE - ") + c.created);
    }
}

TEST_F(FileCommands, ExistingFileIsNeverTakenAsNewNotebook)
{
    const QString first = CreateNotebook("first", "pw");
    const QString taken = m_folders.path("taken.SP");
    // The file in the way is a genuine notebook, so the refusal is due to its existence and not to
    // its contents.
    QFile(first).copy(taken);
    const QByteArray takenBytes = FileBytes(taken);
    MessageBox::takeShownTexts();

    for (CommandId command : {CommandId::NewFile, CommandId::SaveAs}) {
        // Typed without the extension, so the check for an existing file has to look at the
        // completed name, "taken.SP".
        FileDialog::setNextFileName(m_folders.path("taken"));
        Trigger(command);
        EXPECT_EQ(MessageBox::takeShownTexts(), QStringList({"The file already exists."}));
        EXPECT_EQ(m_window->Session().Path(), first);
        EXPECT_EQ(ShownCaption(), "VOLRA QUILLSAFE - first.SP");
        EXPECT_EQ(FileBytes(taken), takenBytes);
    }
    // A refused name must not be remembered either: the next dialog still starts at the first
    // notebook.
    FileDialog::setNextCancel();
    Trigger(CommandId::OpenFile);
    EXPECT_EQ(FileDialog::lastRequest().startFolder, first);
}

TEST_F(FileCommands, SaveAsMakesByteIdenticalCopyThatReceivesLaterSaves)
{
    const QString original = CreateNotebook("original", "pw");
    SaveNewArticle("shared", "in both");
    const QByteArray before = FileBytes(original);

    FileDialog::setNextFileName(m_folders.path("copy"));
    Trigger(CommandId::SaveAs);
    const QString copy = m_folders.path("copy.SP");
    EXPECT_EQ(m_window->Session().Path(), copy);
    // Equal bytes mean that the file was copied as it stands, not enciphered anew.
    EXPECT_EQ(FileBytes(copy), before);
    EXPECT_EQ(IndexTitles(), QStringList({"shared"}));

    // From here on the copy is the open notebook; the article must reach it and leave the
    // original's bytes alone.
    SaveNewArticle("only in copy", "later");
    EXPECT_EQ(StoredTitles(copy, "pw"), QStringList({"shared", "only in copy"}));
    EXPECT_EQ(FileBytes(original), before);
}

TEST_F(FileCommands, SaveAsWithNoNotebookOpenStartsNewNotebook)
{
    FileDialog::setNextFileName(m_folders.path("fresh"));
    // With no notebook to copy, the command creates one, and so asks for a password to be set
    // rather than entered.
    QueuePasswordSetting("pw");
    Trigger(CommandId::SaveAs);
    const QString path = m_folders.path("fresh.SP");
    EXPECT_EQ(m_window->Session().Path(), path);
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList());
    SaveNewArticle("first", "body");
    RestartWindow();
    OpenNotebook(path, "pw");
    EXPECT_EQ(IndexTitles(), QStringList({"first"}));
}

TEST_F(FileCommands, NotebookNamedOnCommandLineOpensWithItsPasswordQuestion)
{
    const QString path = CreateNotebook("argument", "pw");
    SaveNewArticle("listed", "x");
    RestartWindow();
    // The path comes as an argument, so no file name is queued, but the password is still asked
    // for during the call.
    QueuePasswordEntry("pw");
    m_window->OpenNotebookFromCommandLine(path);
    EXPECT_EQ(IndexTitles(), QStringList({"listed"}));
    EXPECT_EQ(ShownCaption(), "VOLRA QUILLSAFE - argument.SP");
}

TEST_F(FileCommands, DamagedNotebookIsReportedByNameInsteadOfAskingForPassword)
{
    const QString path = m_folders.path("damaged.SP");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Begins with hexadecimal digits and goes on as plain text. No password reply is queued, since
    // the damage has to be found before the question would come.
    file.write("0123456789ABCDEF this is no notebook");
    file.close();

    FileDialog::setNextFileName(path);
    Trigger(CommandId::OpenFile);
    const QStringList shown = MessageBox::takeShownTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains(QDir::toNativeSeparators(path))) << shown.first().toStdString();
    EXPECT_TRUE(m_window->Session().Path().isEmpty());
}
