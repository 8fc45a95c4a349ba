// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "core/PersonalDictionary.h"
#include "support/DiskSearch.h"
#include "ui/editors/SpellMarks.h"
#include "ui/lock/WindowLock.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <sys/stat.h>

namespace {

// Checks the spelling marks in the article body through the window's own menus, from choosing
// languages to the personal dictionary and the lock. Choose switches items of the spelling menu,
// ChooseInContextMenu picks an item for one word, and Underlined reads back which words carry the
// wave. Most checks follow the change directly, while a long body is checked on a worker thread
// and has to be waited for. Mode gives a file's permission bits, or 0 when the file cannot be
// read, which no expected mode equals.
unsigned Mode(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

class SpellingWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Kept so that tests can open the same notebook again after RestartWindow.
        m_path = CreateNotebook("spelling", "pw");
    }

    QAction* SpellingItem(const QString& name) const
    {
        auto* menu = m_window->findChild<QMenu*>("menuSpelling");
        EXPECT_NE(menu, nullptr);
        emit menu->aboutToShow(); // the items follow the open notebook
        auto* action = menu->findChild<QAction*>(name);
        EXPECT_NE(action, nullptr) << name.toStdString();
        return action;
    }

    // Triggering a checkable item flips it, so it is triggered only when its state differs from
    // the wanted one. Asking twice for the same state changes nothing.
    void Choose(const QString& item, bool chosen) const
    {
        QAction* action = SpellingItem(item);
        if (action->isChecked() != chosen)
            action->trigger();
    }

    // The words underlined with the red wave, in order.
    QStringList Underlined() const
    {
        QStringList words;
        // Extra selections are drawn over the text and are not part of the document, so marks read
        // here leave the article's own formats alone. Other kinds of extra selection are passed
        // over.
        for (const QTextEdit::ExtraSelection& selection : BodyEdit()->extraSelections())
            if (selection.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                words << selection.cursor.selectedText();
        return words;
    }

    // The body's context menu, popped up by a right click on the first occurrence of `word`.
    QMenu* ContextMenuOver(const QString& word) const
    {
        QTextCursor cursor = BodyEdit()->document()->find(word);
        // find returns the word as a selection. One character past its start lies inside the word,
        // so the click cannot land on the gap before it.
        cursor.setPosition(cursor.selectionStart() + 1);
        const QPoint point = BodyEdit()->cursorRect(cursor).center();
        // The click goes to the native window, so the point is mapped from the viewport's
        // coordinates to the window's.
        QTest::mouseClick(m_window->windowHandle(), Qt::RightButton, {},
                          BodyEdit()->viewport()->mapTo(m_window.get(), point));
        // With no popup open this is null. The failure is recorded but the helper still returns,
        // so callers must check the pointer before using it.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_NE(menu, nullptr);
        EXPECT_EQ(menu ? menu->objectName() : QString(), "RICH_EDIT");
        return menu;
    }

    void ChooseInContextMenu(const QString& word, const QString& item) const
    {
        QMenu* menu = ContextMenuOver(word);
        ASSERT_NE(menu, nullptr);
        auto* action = menu->findChild<QAction*>(item);
        ASSERT_NE(action, nullptr) << item.toStdString();
        // The popup is closed before the action runs, so the action does not work under an open
        // menu. The action belongs to the menu, so the menu must outlive close().
        menu->close();
        action->trigger();
    }

    QString m_path;
};

TEST_F(SpellingWindowTest, TwoLanguagesAtOnceAndTheChoiceIsKeptForTheNotebook)
{
    TypeArticle("Haus", "The house is ein Haus hhouse");
    EXPECT_EQ(Underlined(), QStringList()) << "off until chosen";
    Choose("actionCheckSpelling", true);
    // With the first language alone, the two German words are marked beside the misspelt one.
    // Adding German clears them, as a word is marked only when no chosen language knows it.
    EXPECT_EQ(Underlined(), (QStringList{"ein", "Haus", "hhouse"}));
    Choose("spellingLanguage_de_DE", true);
    EXPECT_EQ(Underlined(), QStringList{"hhouse"});
    EXPECT_EQ(m_window->ArticleChanged(), 1) << "typed, not changed by the marks";
    Trigger(CommandId::SaveArticle);

    // A new window has nothing of the old choice in memory, so the languages found below were read
    // back for this notebook.
    RestartWindow();
    OpenNotebook(m_path, "pw");
    ClickRow(0);
    EXPECT_EQ(Underlined(), QStringList{"hhouse"});
    EXPECT_TRUE(SpellingItem("spellingLanguage_en_US")->isChecked());
    EXPECT_TRUE(SpellingItem("spellingLanguage_de_DE")->isChecked());
    EXPECT_FALSE(SpellingItem("spellingLanguage_fr_FR")->isChecked());

    Choose("actionCheckSpelling", false);
    EXPECT_EQ(Underlined(), QStringList());
}

TEST_F(SpellingWindowTest, SuggestionReplacesTheWordAndIgnoreUnmarksIt)
{
    Choose("actionCheckSpelling", true);
    TypeArticle("Typos", "a huose and a wrold");
    ASSERT_EQ(Underlined(), (QStringList{"huose", "wrold"}));
    QMenu* menu = ContextMenuOver("huose");
    QStringList suggestions;
    ASSERT_NE(menu, nullptr);
    // All suggestions share one object name, so they are collected in a loop; findChild would give
    // only the first.
    for (const QAction* action : menu->actions())
        if (action->objectName() == "spellingSuggestion")
            suggestions << action->text();
    menu->close();
    ASSERT_TRUE(suggestions.contains("house")) << suggestions.join(",").toStdString();
    EXPECT_EQ(menu->actions().last()->objectName(), "actionIgnoreWord") << "after the menu's own items";

    ChooseInContextMenu("wrold", "actionIgnoreWord");
    EXPECT_EQ(Underlined(), QStringList{"huose"});
}

TEST_F(SpellingWindowTest, AWordAddedToTheDictionaryIsNeverOnDiskInClear)
{
    const QString word = QStringLiteral("Zorbulaxine");
    Choose("actionCheckSpelling", true);
    TypeArticle("Secret", "the " + word + " plan");
    ASSERT_EQ(Underlined(), QStringList{word});
    ChooseInContextMenu(word, "actionAddToDictionary");
    EXPECT_EQ(Underlined(), QStringList());

    // Built from the same product title and notebook path as the window uses, so it names the file
    // the window has just written.
    const QString dictionary = PersonalDictionary(m_window->Session().Core().m_productTitle, m_path).Path();
    ASSERT_TRUE(QFileInfo::exists(dictionary));
    // Only the owner may read or write the file, and only the owner may enter its folder.
    EXPECT_EQ(Mode(dictionary), 0600u);
    EXPECT_EQ(Mode(QFileInfo(dictionary).path()), 0700u);
    // Searches the test's whole folder tree for the word's UTF-8 bytes, not just the dictionary
    // file.
    EXPECT_EQ(FilesHolding(m_folders.root(), word.toUtf8()), QStringList());

    RestartWindow();
    OpenNotebook(m_path, "pw");
    // The misspelt second word shows that checking is on; without it, a missing mark on the first
    // word would prove nothing.
    TypeArticle("Again", word + " wrold");
    EXPECT_EQ(Underlined(), QStringList{"wrold"}) << "the dictionary is read under the notebook's password";
}

TEST_F(SpellingWindowTest, ALongBodyIsCheckedBesideTheWindowAndOnlyItsNewestTextIsMarked)
{
    Choose("actionCheckSpelling", true);
    QString body;
    // The filler is correctly spelt and grows by 17 characters a round until it reaches the
    // threshold, so the words added afterwards are the only ones to mark.
    while (body.size() < SpellMarks::kWorkerThreshold)
        body += QStringLiteral("the house is big ");
    BodyEdit()->setPlainText(body + "wrold");
    // No event loop has run since the text was set, so a result from the worker cannot have
    // arrived yet.
    EXPECT_EQ(Underlined(), QStringList()) << "checked on the worker thread, not in the change";
    QTextCursor end(BodyEdit()->document());
    end.movePosition(QTextCursor::End);
    end.insertText(" huose"); // while the first check runs: that one is dropped
    // Waiting runs the event loop, which lets the worker's result reach the editor.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Underlined().isEmpty(); }, 20000));
    // A result for the first text would hold "wrold" alone; both words together show that the
    // newest text was checked.
    EXPECT_EQ(Underlined(), (QStringList{"wrold", "huose"}));
}

TEST_F(SpellingWindowTest, NothingIsUnderlinedWhileLocked)
{
    Choose("actionCheckSpelling", true);
    TypeArticle("Typos", "a wrold");
    ASSERT_EQ(Underlined(), QStringList{"wrold"});
    m_window->Lock().Lock();
    ASSERT_TRUE(m_window->Lock().IsLocked());
    EXPECT_EQ(Underlined(), QStringList());
    EXPECT_FALSE(SpellingItem("actionCheckSpelling")->isEnabled());
}

} // namespace
