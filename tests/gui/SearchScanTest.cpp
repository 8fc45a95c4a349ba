// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Clock.h"
#include "core/NOTEBOOK_CORE.h"
#include "core/NotebookCache.h"
#include "support/TestFolders.h"
#include "text/TextPattern.h"
#include "ui/commands/SearchScan.h"

#include <QApplication>
#include <QProgressDialog>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Checks which index rows a notebook search returns and what a running scan shows the user. The
// fixture builds a real notebook, with each body wrapped in RTF by Rtf, and Search passes a word
// through the cache to FindMatchingRows. The expected rows therefore depend on the order in which
// SetUp saves the articles. The feedback test needs no notebook: it drives a SearchScan by hand on
// a test clock.
std::string Rtf(const char* visibleText)
{
    return std::string(R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Zapfino;}}\f0\fs20 )") + visibleText + R"(\par})";
}

// A notebook under password "C" with live, deleted and markup-only articles.
class SearchScanTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared: path needs folders, and notebook
    // needs core, so each must stay below the one it uses.
    TestFolders folders;
    NOTEBOOK_CORE core;
    NotebookCache notebook{core};
    QString path = folders.path("search.SP");
    QWidget window;

    void SetUp() override
    {
        core.CreateNotebook(path);
        ASSERT_EQ(core.SetPassword(path, "C"), 1);
        // The searches open the notebook with this password, which is why a later test can make
        // them fail by changing it.
        core.m_currentPassword = "C";
        const std::pair<const char*, const char*> articles[] = {
            {"Fruit list", "apple and pear"}, // row 0
            {"Apple pie", "nothing here"},    // row 1
            {"gone", "apple everywhere"},     // deleted below: no row
            {"Markup only", "plain words"},   // row 2
            {"apple in title", "no fruit"},   // row 3
            {"last", "crab apple"},           // row 4
        };
        for (const auto& [title, body] : articles)
            core.SaveArticleBody(path, title, Rtf(body));
        // Deleted only after all six are saved, so "last" is the sixth article saved but sits in
        // row 4.
        ASSERT_TRUE(core.DeleteArticle(path, "gone"));
    }

    QList<long> Search(const QString& word) { return FindMatchingRows(notebook, path, TextPattern(word), &window); }
};

TEST_F(SearchScanTest, RowsOfTheArticlesThatContainTheWord)
{
    struct Case {
        const char* word;
        QList<long> rows;
    };
    const Case cases[] = {
        {"apple", {0, 3, 4}},                       // body, title, body; the deleted article takes no row
        {"Apple", {1}},                             // case-sensitive
        {"APPLE", {}},        {"plain words", {2}}, // body text as shown
        {" and ", {0}},                             // blanks are part of the word
        {"Zapfino", {}},                            // a font name in the markup only
        {"fonttbl", {}},                            // a control word
        {"par", {}},          {"e", {0, 1, 3, 4}},  // "Markup only" / "plain words" hold no "e"
    };
    for (const Case& c : cases)
        EXPECT_EQ(Search(c.word), c.rows) << c.word;
}

TEST_F(SearchScanTest, UnreadableNotebookThrowsAndLeavesNoBusyCursor)
{
    EXPECT_ANY_THROW(FindMatchingRows(notebook, folders.path("missing.SP"), TextPattern("apple"), &window));
    // The file exists this time, so the failure comes from the password and not from the path.
    core.m_currentPassword = "wrong";
    EXPECT_ANY_THROW(Search("apple"));
    // Checked after both throws, since a cursor left on the override stack by either of them would
    // still be here.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(SearchScanFeedbackTest, LongScanShowsABusyCursorAndAfterHalfASecondProgressThatGoesAway)
{
    QWidget window;
    window.show();
    // With the clock set by hand, the half second passes only through advanceTestTime, however
    // slow the machine is.
    Clock::setTestTime(QDateTime(QDate(2025, 6, 1), QTime(12, 0)));
    {
        SearchScan scan(&window);
        // An assertion that stops the test, because the next line dereferences the cursor.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        const auto progressShown = [&window] {
            const auto* progress = window.findChild<QProgressDialog*>();
            return progress && progress->isVisible();
        };
        for (int article = 0; article < 4; ++article) { // 400 ms
            Clock::advanceTestTime(100);
            scan.ArticleDone();
        }
        EXPECT_FALSE(progressShown());
        // The fifth step brings the scan to 500 ms, where the progress appears, and makes the
        // count in its label 5.
        Clock::advanceTestTime(100);
        scan.ArticleDone();
        ASSERT_TRUE(progressShown());
        EXPECT_EQ(window.findChild<QProgressDialog*>()->labelText(), "Searching the notebook: 5 articles read");
    }
    // The scan has left its scope here, so its destructor must have removed both the progress
    // dialog and the cursor.
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
