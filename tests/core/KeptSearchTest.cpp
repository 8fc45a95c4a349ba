// SPDX-License-Identifier: GPL-3.0-or-later
// The search of a kept notebook keeps its bodies' folded text in memory: a
// search after the first reads no body, a changed body alone is read again,
// and letting the notebook go forgets them all.
#include "CoreFixture.h"

#include "core/ArticleSearch.h"
#include "core/FoldedBodies.h"
#include "core/NotebookCache.h"

#include <QList>
#include <functional>

namespace {

// Matches as written: "bravo" is found, while "CRÈME" misses the stored "Crème".
const SearchOptions kExact{};
// Lets plain letters find both capitals and accents, so "creme brulee" matches "Crème BRÛLÉE".
const SearchOptions kIgnoreBoth{false, false, false};
// Reads the word as a pattern but keeps case significant: "br.l" misses "BRÛL", and "(?i)br.l"
// finds it.
const SearchOptions kExpression{true, true, true};

// Tests need both results of a search: the rows show that it is right, and `bodiesRead` shows
// whether it came from memory. Rows alone would be the same whether a body was kept or read again.
class KeptSearchTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        // Must equal the password `Fill` gives the notebook, or the saves made through `other`
        // would not belong to the same notebook.
        other.m_currentPassword = "pw";
        Fill("kept.SP");
    }

    // A new notebook of three articles at `name`, kept by a new cache.
    void Fill(const QString& name)
    {
        path = NewNotebook(name, QString("pw"));
        core->SaveArticleBody(path, "A", "alpha");                       // row 0
        core->SaveArticleBody(path, "B", "bravo");                       // row 1
        // Mixed case and accents make this the row on which the search options differ.
        core->SaveArticleBody(path, "C", "Cr\u00e8me BR\u00dbL\u00c9E"); // row 2
        // The new cache starts with nothing kept, so the first search after `Fill` has three
        // bodies to read.
        cache = std::make_unique<NotebookCache>(*core);
    }

    // The rows found in the kept notebook; bodies are plain bytes standing
    // for their own text, and every one read is counted.
    QList<long> Search(const QString& word, SearchOptions options = kExact)
    {
        QList<long> rows;
        const auto plainText = [this](std::string_view body) {
            ++bodiesRead;
            return QString::fromUtf8(body.data(), qsizetype(body.size()));
        };
        // The callback fills `rows` before `Run` returns, so the list is complete at the return
        // below.
        ArticleSearch(TextPattern(word, options), plainText).Run(*cache, path, [&](long row, const QString&) {
            rows.append(row);
        });
        return rows;
    }

    // The same search on a fresh load of the file, nothing kept.
    QList<long> SearchFreshly(const QString& word, SearchOptions options)
    {
        QList<long> rows;
        // This one does not count, so a fresh search can run between kept ones without disturbing
        // `bodiesRead`.
        const auto plainText = [](std::string_view body) {
            return QString::fromUtf8(body.data(), qsizetype(body.size()));
        };
        ArticleSearch(TextPattern(word, options), plainText)
            .Run(*core, path, "pw", [&](long row, const StoredArticle&) { rows.append(row); });
        return rows;
    }

    QString path;
    std::unique_ptr<NotebookCache> cache;
    NOTEBOOK_CORE other; // another process writing the same file
    int bodiesRead = 0;
};

TEST_F(KeptSearchTest, SearchesAfterTheFirstReadNoBodyWhateverTheirFolding)
{
    // Each word is expected to give the same rows from the kept and the fresh search. "A" ignoring
    // case finds "alpha" and "bravo" but not row 2, which has no such letter.
    const struct {
        const char* word;
        SearchOptions options;
        QList<long> rows;
    } searches[] = {
        {"bravo", kExact, {1}},     {"creme brulee", kIgnoreBoth, {2}}, {"CRÈME", kExact, {}},
        {"A", kIgnoreBoth, {0, 1}}, {"br.l", kExpression, {}},          {"(?i)br.l", kExpression, {2}},
    };
    for (const auto& search : searches) {
        SCOPED_TRACE(search.word);
        EXPECT_EQ(Search(QString::fromUtf8(search.word), search.options), search.rows);
        EXPECT_EQ(SearchFreshly(QString::fromUtf8(search.word), search.options), search.rows);
        // The counter is not reset between rounds: it reaches 3 in the first and must still be 3
        // after the last, although the options change on the way.
        EXPECT_EQ(bodiesRead, 3) << "each body read once, by the first search";
    }
}

TEST_F(KeptSearchTest, AChangedBodyAloneIsReadAgain)
{
    // The lambdas reach `path` and `cache` through the fixture, so they act on whatever the latest
    // `Fill` made. Titles are searched too: the renamed article is found at row 0 with no body
    // read. Deleting needs no read either, since the bodies left are already known.
    const struct {
        const char* name;
        std::function<void()> change;
        QList<long> rows; // of "apples" afterwards
        int bodiesRead;
    } changes[] = {
        {"saved here", [&] { cache->SaveArticleBody(path, "B", "apples"); }, {1}, 1},
        {"saved by another program", [&] { other.SaveArticleBody(path, "A", "apples"); }, {0}, 1},
        {"added by another program", [&] { other.SaveArticleBody(path, "D", "apples"); }, {3}, 1},
        {"deleted", [&] { core->DeleteArticle(path, "A"); }, {}, 0},
        {"renamed", [&] { core->RenameArticle(path, "A", "apples"); }, {0}, 0},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        // A notebook per case, so that one change does not shift the rows or counts of the next.
        Fill(QString::fromUtf8(c.name) + ".SP");
        // "x" occurs in no title or body, so this search has to go through all three bodies and
        // leaves them kept. The counter is cleared after it, to count only what the change costs.
        Search("x");
        bodiesRead = 0;
        c.change();
        EXPECT_EQ(Search("apples"), c.rows);
        EXPECT_EQ(bodiesRead, c.bodiesRead);
    }
}

TEST_F(KeptSearchTest, LettingTheNotebookGoForgetsEveryBody)
{
    const struct {
        const char* name;
        // An ASSERT that fails inside a lambda leaves only the lambda; the test goes on to the
        // search below.
        std::function<void()> letGo;
    } ways[] = {
        {"dropped (lock, close)", [&] { cache->Drop(); }},
        {"another password", [&] { ASSERT_TRUE(core->ReencryptNotebook(path, "new", "pw")); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        Fill(QString::fromUtf8(way.name) + ".SP");
        Search("x");
        way.letGo();
        bodiesRead = 0;
        EXPECT_EQ(Search("bravo"), QList<long>{1});
        // The row found would be the same from memory; three reads show that nothing was kept.
        EXPECT_EQ(bodiesRead, 3);
    }
}

TEST(FoldedBodiesTest, OnePlainTextPerBodyFoldedEachWayOnceAndKeptWhileItsKeyIs)
{
    FoldedBodies bodies;
    int made = 0;
    const auto plainText = [&made] {
        ++made;
        return QStringLiteral("Straße");
    };
    // Two keys of 64 hexadecimal digits that differ, standing for two bodies.
    const BodyKey first = BodyKey::Of("00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF");
    const BodyKey second = BodyKey::Of("FFEEDDCCBBAA99887766554433221100FFEEDDCCBBAA99887766554433221100");
    EXPECT_EQ(bodies.Of(first, {}, plainText).Text(), "Straße");
    EXPECT_EQ(bodies.Of(first, {true, false}, plainText).Text(), "strasse");
    // Spans are start and end, the end not included. In "strasse" 4 to 6 is "ss", which came from
    // the single "ß" at 4 to 5 of "Straße", so a match in folded text maps back to a shorter
    // original.
    EXPECT_EQ(bodies.Of(first, {true, false}, plainText).Original({4, 6}), (TextSpan{4, 5}));
    EXPECT_EQ(made, 1);
    bodies.Of(second, {}, plainText);
    EXPECT_EQ(made, 2);
    bodies.KeepOnly({second});
    EXPECT_EQ(bodies.Size(), 1u);
    // A folding not asked for before is made from the plain text already held, so `made` stays at
    // 2.
    bodies.Of(second, {false, true}, plainText);
    EXPECT_EQ(made, 2);
    bodies.Wipe();
    EXPECT_EQ(bodies.Size(), 0u);
}

} // namespace
