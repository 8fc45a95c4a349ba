// SPDX-License-Identifier: GPL-3.0-or-later
// Merging notebook files through the core: the plan made before the lock
// and checked under it.
#include "core/Clock.h"
#include "merge/NotebookMerge.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

class NotebookMergeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setTestTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6)));
        core.m_currentPassword = "pw";
    }
    void TearDown() override
    {
        NotebookMerge::setBeforeLock({});
        Clock::useRealTime();
    }

    QString Notebook(const QString& name, const ArticleList& articles)
    {
        const QString path = folders.path(name);
        EXPECT_TRUE(core.CreateEmptyNotebook(path));
        EXPECT_TRUE(core.GiveFirstPassword(path, core.m_currentPassword));
        core.AppendArticles(path, articles);
        return path;
    }

    // Each live article's title and body, in order.
    std::vector<std::pair<QString, std::string>> Articles(const QString& path)
    {
        std::vector<std::pair<QString, std::string>> articles;
        core.ForEachLiveArticle(path, core.m_currentPassword, [&](const StoredArticle& article) {
            articles.emplace_back(article.title, article.body);
        });
        return articles;
    }

    TestFolders folders;
    NOTEBOOK_CORE core;
};

// Another writer takes the conflict title the plan chose between the plan
// and the lock: under the lock the plan is made again and the copy takes
// the next free title, so no title is held twice and nothing is lost.
TEST_F(NotebookMergeTest, APlanOvertakenBeforeTheLockIsMadeAgainUnderIt)
{
    const QString target = Notebook("notes.SP", {{"T", "{\\rtf1 ours}"}});
    const QString other = Notebook("other.SP", {{"T", "{\\rtf1 theirs}"}});
    const StoredArticle meanwhile{"T (conflict, other.SP, 2026-03-04 05:06)", "{\\rtf1 someone else's}"};
    NotebookMerge::setBeforeLock([&] {
        NOTEBOOK_CORE writer;
        writer.m_currentPassword = core.m_currentPassword;
        writer.AppendArticles(target, {meanwhile});
    });

    const MergeSteps steps = NotebookMerge(core).Run(target, {{other, "pw"}}, std::nullopt, true);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].kind, MergeStep::Kind::ConflictCopy);
    EXPECT_EQ(steps[0].title, "T (conflict, other.SP 2, 2026-03-04 05:06)");
    EXPECT_EQ(Articles(target),
              (std::vector<std::pair<QString, std::string>>{
                  {"T", "{\\rtf1 ours}"},
                  {meanwhile.title, meanwhile.body},
                  {"T (conflict, other.SP 2, 2026-03-04 05:06)", "{\\rtf1 theirs}"},
              }));
}

} // namespace
