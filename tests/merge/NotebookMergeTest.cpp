// SPDX-License-Identifier: GPL-3.0-or-later
// Merging notebook files through the core: the target read and planned
// under its lock, each notebook loaded once.
#include "core/Clock.h"
#include "merge/NotebookMerge.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <QFile>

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

    QString Notebook(const QString& name, const ArticleList& articles, const QString& password = "pw")
    {
        const QString path = folders.path(name);
        NOTEBOOK_CORE writer;
        writer.m_currentPassword = password;
        EXPECT_TRUE(writer.CreateEmptyNotebook(path));
        EXPECT_TRUE(writer.GiveFirstPassword(path, password));
        writer.AppendArticles(path, articles);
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

// Another writer takes the first conflict title after the copies are read
// and before the lock: the plan, made under the lock, gives the copy the
// next free title, so no title is held twice and nothing is lost.
TEST_F(NotebookMergeTest, ATargetChangedBeforeTheLockIsPlannedAsItIsUnderIt)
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

// Copies with mostly equal bodies, under the target's password (equal
// bodies in equal cipher texts) and under another one (equal bodies in
// different cipher texts), merge alike: equal texts, under their title or a
// conflict copy of it, are recognised; a text that differs becomes a
// conflict copy, a new title or a known body under a new title is added.
TEST_F(NotebookMergeTest, MostlyEqualCopiesMergeAlikeUnderEitherPassword)
{
    const ArticleList ours{
        {"A", "{\\rtf1 a}"},
        {"B", "{\\rtf1 b}"},
        {"B (conflict, laptop, 2026-01-02 03:04)", "{\\rtf1 b elsewhere}"},
        {"C", "{\\rtf1 ours}"},
    };
    const ArticleList theirs{
        {"A", "{\\rtf1 a}"}, {"B", "{\\rtf1 b elsewhere}"}, {"C", "{\\rtf1 theirs}"},
        {"D", "{\\rtf1 a}"}, {"E", "{\\rtf1 new}"},
    };
    const std::vector<std::pair<QString, std::string>> merged{
        {"A", "{\\rtf1 a}"},
        {"B", "{\\rtf1 b}"},
        {"B (conflict, laptop, 2026-01-02 03:04)", "{\\rtf1 b elsewhere}"},
        {"C", "{\\rtf1 ours}"},
        {"C (conflict, other.SP, 2026-03-04 05:06)", "{\\rtf1 theirs}"},
        {"D", "{\\rtf1 a}"},
        {"E", "{\\rtf1 new}"},
    };
    for (const QString theirPassword : {"pw", "their pw"}) {
        SCOPED_TRACE(theirPassword.toStdString());
        const QString target = Notebook("notes.SP", ours);
        const QString other = Notebook("other.SP", theirs, theirPassword);

        const MergeSource source{other, theirPassword};
        const MergeSteps steps = NotebookMerge(core).Run(target, {source, source}, std::nullopt, true);
        EXPECT_EQ(steps.size(), 3u) << "the second source, planned against the first's result, adds nothing";
        EXPECT_EQ(Articles(target), merged);
        EXPECT_TRUE(NotebookMerge(core).Run(target, {source}, std::nullopt, true).empty())
            << "merging again adds nothing";
        QFile::remove(target);
        QFile::remove(other);
    }
}

// Bodies compared by their cipher texts are deciphered where the merge
// writes them: a copy's body that does not decipher is refused under either
// password, and nothing is merged.
TEST_F(NotebookMergeTest, ABodyThatDoesNotDecipherIsRefusedUnderEitherPassword)
{
    for (const QString theirPassword : {"pw", "their pw"}) {
        SCOPED_TRACE(theirPassword.toStdString());
        const QString target = Notebook("notes.SP", {{"T", "{\\rtf1 ours}"}});
        const QString other = Notebook("other.SP", {{"T", "{\\rtf1 theirs}"}}, theirPassword);
        std::string text = core.LoadDocumentText(other);
        const std::string cipher = core.EncryptBytes("{\\rtf1 theirs}", theirPassword);
        ASSERT_NE(text.find(cipher), std::string::npos);
        text.replace(text.find(cipher), cipher.size(), "00112233445566778899AABBCCDDEEFF");
        ASSERT_TRUE(core.SaveDocumentText(other, text));

        try {
            NotebookMerge(core).Run(target, {{other, theirPassword}}, std::nullopt, true);
            ADD_FAILURE() << "merged a body that does not decipher";
        } catch (const MergeInputError& error) {
            EXPECT_NE(std::string(error.what()).find("Nothing was merged"), std::string::npos) << error.what();
        }
        EXPECT_EQ(Articles(target), (std::vector<std::pair<QString, std::string>>{{"T", "{\\rtf1 ours}"}}));
        QFile::remove(target);
        QFile::remove(other);
    }
}

} // namespace
