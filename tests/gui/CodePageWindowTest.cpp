// SPDX-License-Identifier: GPL-3.0-or-later
// A notebook whose titles and password are in a Windows code page, in the window.
#include "MainWindowFixture.h"
#include "core/NOTEBOOK_CORE.h"
#include "core/PreferenceList.h"
#include "support/RawTitleNotebook.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/MessageBox.h"

#include <QStatusBar>

namespace {

const QString kPassword = QStringLiteral("m\u00F6t\u00F6rhead");

// A Windows-1252 notebook with one article, written in that code page.
QString WriteLegacyNotebook(const QString& path, const QString& password = kPassword)
{
    NOTEBOOK_CORE core;
    core.m_textEncoding = TextEncoding::Named("Windows-1252");
    core.CreateNotebook(path);
    EXPECT_EQ(core.SetPassword(path, password), 1);
    core.SaveArticleBody(path, QStringLiteral("Caf\u00E9"), "{\\rtf1\\ansi\\ansicpg1252 cr\\'e8me\\par}");
    return path;
}

class CodePageWindowTest : public MainWindowTest {};

TEST_F(CodePageWindowTest, CaptionShowsTheCodePageAndAnUnrepresentableTitleIsAskedAbout)
{
    const QString path = WriteLegacyNotebook(m_folders.path("windows.SP"));
    OpenNotebook(path, kPassword);
    EXPECT_EQ(ShownCaption(), "VOLRA QUILLSAFE - windows.SP (code page Windows-1252)");
    EXPECT_EQ(IndexTitles(), QStringList{QStringLiteral("Caf\u00E9")});

    MessageBox::takeShownTexts();
    MessageBox::setNextAnswer(MessageBox::Answer::No);
    SaveNewArticle(QStringLiteral("Done \u2713 \u00E9"), "text");
    const QStringList asked = MessageBox::takeShownTexts();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("\u2713")) && asked[0].contains("Windows-1252"))
        << asked[0].toStdString();
    EXPECT_EQ(IndexTitles(), QStringList{QStringLiteral("Caf\u00E9")}) << "No saves nothing";
    EXPECT_EQ(m_window->ArticleChanged(), 1);

    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    Trigger(CommandId::SaveArticle);
    const QStringList saved = {QStringLiteral("Caf\u00E9"), QStringLiteral("Done ? \u00E9")};
    EXPECT_EQ(IndexTitles(), saved);

    NOTEBOOK_CORE windows;
    windows.m_currentPassword = kPassword;
    windows.m_textEncoding = TextEncoding::Named("Windows-1252");
    EXPECT_EQ(windows.ListTitles(path), saved) << "still readable in its code page";
}

// An ASCII password opens the notebook in either encoding: its titles decide,
// after the password question came before the notebook was read.
TEST_F(CodePageWindowTest, AnAsciiPasswordLeavesTheCodePageToTheTitles)
{
    const QString path = WriteLegacyNotebook(m_folders.path("ascii.SP"), QStringLiteral("motorhead"));
    OpenNotebook(path, QStringLiteral("motorhead"));
    EXPECT_EQ(ShownCaption(), "VOLRA QUILLSAFE - ascii.SP (code page Windows-1252)");
    EXPECT_EQ(IndexTitles(), QStringList{QStringLiteral("Caf\u00E9")});
}

TEST_F(CodePageWindowTest, NotebooksOfThisProgramKeepTheirCaption)
{
    CreateNotebook("own", "p\u00E4ss");
    SaveNewArticle(QStringLiteral("Done \u2713"), "text");
    EXPECT_EQ(ShownCaption(), "VOLRA QUILLSAFE - own.SP");
    EXPECT_EQ(StoredTitles(m_folders.path("own.SP"), "p\u00E4ss"), QStringList{QStringLiteral("Done \u2713")});
}

// Titles that are no text in any code page, or alike but for what follows a
// zero byte, are listed by their place, say why in the status bar, and each
// row opens its own article.
TEST_F(CodePageWindowTest, UnreadableTitlesAreListedByPlaceAndOpenTheirOwnArticle)
{
    const QString path = m_folders.path("raw.SP");
    WriteRawTitleNotebook(path, {"Good", "caf\x81", std::string("Same\0one", 8), std::string("Same\0two", 8)});
    FileDialog::setNextFileName(path); // no password to ask for
    Trigger(CommandId::OpenFile);
    EXPECT_EQ(IndexTitles(),
              (QStringList{"Good", "(unreadable title 2)", "(unreadable title 3)", "(unreadable title 4)"}));
    EXPECT_EQ(m_window->statusBar()->currentMessage(),
              "3 titles are no UTF-8 text; each is listed as (unreadable title N), N its place.");
    for (const int row : {2, 3}) {
        ClickRow(row);
        EXPECT_EQ(BodyText(), "body " + QString::number(row + 1));
    }
}

} // namespace
