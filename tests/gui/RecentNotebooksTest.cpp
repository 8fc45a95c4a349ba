// SPDX-License-Identifier: GPL-3.0-or-later
// TOOLS > Recent Notebooks and opening the last notebook at start.
#include "MainWindowFixture.h"

#include "core/PreferenceList.h"
#include "ui/platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>

namespace {

class RecentNotebooksWindow : public MainWindowTest {
protected:
    // The menu's items as it shows them when opened.
    QList<QAction*> RecentItems() const
    {
        auto* menu = m_window->findChild<QMenu*>("menuRecentNotebooks");
        EXPECT_NE(menu, nullptr);
        if (!menu)
            return {};
        emit menu->aboutToShow();
        return menu->actions();
    }
    QStringList RecentTexts() const
    {
        QStringList texts;
        for (const QAction* item : RecentItems())
            texts.append(item->text());
        return texts;
    }
};

} // namespace

// Notebooks made and opened come first, each once; the ninth oldest is let go.
TEST_F(RecentNotebooksWindow, ListsTheLastEightNewestFirstAndOpensThem)
{
    EXPECT_EQ(RecentTexts(), QStringList{"No notebook opened yet"});
    EXPECT_FALSE(RecentItems().value(0)->isEnabled());
    QStringList made;
    for (int i = 1; i <= 9; ++i)
        made.prepend(CreateNotebook(QStringLiteral("book%1").arg(i), "pw"));
    QStringList expected;
    for (int i = 0; i < 8; ++i)
        expected.append(QStringLiteral("&%1 %2").arg(i + 1).arg(made[i]));
    EXPECT_EQ(RecentTexts(), expected);

    RestartWindow();
    QueuePasswordEntry("pw");
    RecentItems().value(4)->trigger();
    EXPECT_EQ(ShownCaption(), "VOLRA QUILLSAFE - book5.SP");
    EXPECT_EQ(RecentTexts().value(0), "&1 " + m_folders.path("book5.SP"));
    EXPECT_EQ(RecentTexts().value(1), "&2 " + m_folders.path("book9.SP"));

    // Only paths reach the preferences file.
    const QStringList stored = QSettings(Preferences::FilePath(), QSettings::IniFormat)
                                   .value(PreferenceList::kRecentNotebooks.key)
                                   .toStringList();
    EXPECT_EQ(stored.size(), 8);
    EXPECT_EQ(stored.value(0), m_folders.path("book5.SP"));
}

// A notebook gone since (or a folder in its place) is taken off with a message; the window opens nothing.
TEST_F(RecentNotebooksWindow, MissingOrWrongOneIsTakenOffWithMessage)
{
    const QString kept = CreateNotebook("kept", "pw");
    const QString gone = CreateNotebook("gone", "pw");
    const QString folder = CreateNotebook("folder", "pw");
    RestartWindow();
    ASSERT_TRUE(QFile::remove(gone));
    ASSERT_TRUE(QFile::remove(folder));
    ASSERT_TRUE(QDir().mkdir(folder));

    for (const QString& wrong : {folder, gone}) {
        SCOPED_TRACE(wrong.toStdString());
        const QList<QAction*> items = RecentItems();
        const auto item =
            std::find_if(items.begin(), items.end(), [&](QAction* action) { return action->text().endsWith(wrong); });
        ASSERT_NE(item, items.end());
        (*item)->trigger();
        EXPECT_EQ(MessageBox::takeShownTexts(),
                  QStringList{QStringLiteral("The notebook %1 is not there any more, or is no file: "
                                             "it was taken off Recent Notebooks.")
                                  .arg(wrong)});
        EXPECT_EQ(ShownCaption(), "VOLRA QUILLSAFE");
    }
    EXPECT_EQ(RecentTexts(), QStringList{"&1 " + kept});
}

// Off by default: the window starts empty; on, it opens the notebook last opened (asking its password).
TEST_F(RecentNotebooksWindow, LastNotebookOpensAtStartOnlyWhenPreferred)
{
    const QString first = CreateNotebook("first", "pw");
    SaveNewArticle("kept", "text");
    CreateNotebook("second", "pw2");
    OpenNotebook(first, "pw");

    RestartWindow();
    m_window->OpenAtStart({});
    EXPECT_EQ(ShownCaption(), "VOLRA QUILLSAFE");
    EXPECT_EQ(IndexTitles(), QStringList());

    ASSERT_TRUE(Preferences::Set(PreferenceList::kOpenLastNotebook, true));
    RestartWindow();
    QueuePasswordEntry("pw");
    m_window->OpenAtStart({});
    EXPECT_EQ(ShownCaption(), "VOLRA QUILLSAFE - first.SP");
    EXPECT_EQ(IndexTitles(), QStringList{"kept"});

    RestartWindow();
    QueuePasswordEntry("pw2");
    m_window->OpenAtStart(m_folders.path("second.SP")); // the command line comes first
    EXPECT_EQ(ShownCaption(), "VOLRA QUILLSAFE - second.SP");
}
