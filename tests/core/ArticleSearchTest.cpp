// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoreFixture.h"

#include "core/ArticleSearch.h"

#include <QList>

namespace {

// Bodies here are plain bytes standing for their own text: the rule, not the
// RTF reader, is under test (the window's and the CLI's tests read real RTF).
QString BytesAsText(std::string_view body) { return QString::fromUtf8(body.data(), qsizetype(body.size())); }

class ArticleSearchTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        path = NewNotebook("search.SP", QString("C"));
        const std::pair<const char*, const char*> articles[] = {
            {"Fruit list", "apple and pear"}, // row 0
            {"Apple pie", "nothing here"},    // row 1
            {"gone", "apple everywhere"},     // deleted below: no row
            {"\u00c9t\u00e9", "caf\u00e9"},   // row 2
            {"last", "crab apple"},           // row 3
        };
        for (const auto& [title, body] : articles)
            core->SaveArticleBody(path, QString::fromUtf8(title), body);
        ASSERT_TRUE(core->DeleteArticle(path, "gone"));
    }

    QList<long> Rows(const QString& word)
    {
        QList<long> rows;
        ArticleSearch(word, BytesAsText).Run(*core, path, "C", [&](long row, const StoredArticle&) {
            rows.append(row);
        });
        return rows;
    }

    QString path;
};

TEST_F(ArticleSearchTest, RowsOfTheLiveArticlesThatContainTheWord)
{
    const std::pair<QString, QList<long>> cases[] = {
        {"apple", {0, 3}}, // bodies; the deleted article takes no row
        {"Apple", {1}},    // case-sensitive, in the title
        {"APPLE", {}},     // in no title or body
        {" and ", {0}},    // blanks are part of the word
        {"\u00e9", {2}},   // title and body alike
        {"e", {0, 1, 3}},  // not in "\u00c9t\u00e9"
    };
    for (const auto& [word, rows] : cases)
        EXPECT_EQ(Rows(word), rows) << word.toStdString();
}

TEST_F(ArticleSearchTest, TitleMatchNeedsNoBodyText)
{
    QStringList bodiesRead;
    const ArticleSearch search("pie", [&](std::string_view body) {
        bodiesRead << BytesAsText(body);
        return QString();
    });
    EXPECT_TRUE(search.Matches({"Apple pie", "first body"}));
    EXPECT_FALSE(search.Matches({"Soup", "second body"}));
    EXPECT_EQ(bodiesRead, QStringList{"second body"});
}

TEST_F(ArticleSearchTest, EveryLiveArticleIsVisitedAndAnUnreadableNotebookThrows)
{
    const auto ignore = [](long, const StoredArticle&) {};
    int visited = 0;
    ArticleSearch("x", BytesAsText).Run(*core, path, "C", ignore, [&] { ++visited; });
    EXPECT_EQ(visited, 4);
    EXPECT_ANY_THROW(ArticleSearch("x", BytesAsText).Run(*core, Path("missing.SP"), "C", ignore));
    EXPECT_ANY_THROW(ArticleSearch("x", BytesAsText).Run(*core, path, "wrong", ignore));
}

} // namespace
