// SPDX-License-Identifier: GPL-3.0-or-later
// The merge rules over many random pairs of copies made from one base notebook.
#include "merge/ArticleMerge.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <set>

namespace {

using Texts = std::multiset<std::string>;

// The number of seeds tried, counted from 1.
constexpr int kCases = 2000;

// Saving and deleting as the window does: a save replaces the first article
// of its title or appends one; a delete removes the first.
void Save(ArticleList& articles, const QString& title, const std::string& body)
{
    const auto found = std::find_if(articles.begin(), articles.end(),
                                    [&](const StoredArticle& article) { return article.title == title; });
    if (found != articles.end())
        found->body = body;
    else
        articles.push_back({title, body});
}

void Delete(ArticleList& articles, const QString& title)
{
    // Takes out one article even if the title is repeated, and does nothing if the title is
    // absent, which happens when a script removes the same article twice.
    const auto found = std::find_if(articles.begin(), articles.end(),
                                    [&](const StoredArticle& article) { return article.title == title; });
    if (found != articles.end())
        articles.erase(found);
}

// One step of a script. A Remove carries a body as well, but Applied does not use it.
struct Operation {
    enum Kind { SaveBody, Remove } kind;
    QString title;
    std::string body;
};
using Script = std::vector<Operation>;

// Takes the list by value, so the base stays as it was and both scripts can start from the same
// one.
ArticleList Applied(ArticleList articles, const Script& script)
{
    for (const Operation& operation : script) {
        if (operation.kind == Operation::SaveBody)
            Save(articles, operation.title, operation.body);
        else
            Delete(articles, operation.title);
    }
    return articles;
}

// One random case: a base, and a script of saves, new articles and deletions per side.
struct Case {
    ArticleList base;
    Script ours;
    Script theirs;
    bool disjoint = false; // the scripts touch different articles

    // The seed decides the whole case, so a failing seed named in a message can be run again. The
    // order of the draws is part of this: one draw added or moved changes the case that belongs to
    // a seed.
    explicit Case(unsigned seed)
    {
        std::mt19937 random(seed);
        // Gives 0 to n - 1. The standard fixes what mt19937 produces but not what its
        // distributions make of it, so a plain remainder gives the same cases with any standard
        // library. n must not be 0.
        const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        const int baseSize = below(8);
        for (int i = 0; i < baseSize; ++i)
            base.push_back({"article " + QString::number(i), "{\\rtf1 base " + std::to_string(i) + "}"});
        disjoint = below(2) == 0;
        // Counts on across both scripts, so no two operations carry the same body and a lost text
        // can be told from its body alone.
        int bodies = 0;
        const auto makeScript = [&](Script& script, const QString& side, int parity) {
            const int length = below(6);
            for (int i = 0; i < length; ++i) {
                const std::string body = "{\\rtf1 " + side.toStdString() + " " + std::to_string(++bodies) + "}";
                const int kind = below(3);
                // With an empty base there is nothing to pick, and below(0) would divide by zero.
                // A pick of 0 is then not less than baseSize, so the operation becomes a new
                // article.
                int pick = baseSize > 0 ? below(baseSize) : 0;
                // Moves the pick to an even index for ours and an odd one for theirs: 3 becomes 2
                // for ours, and 4 becomes 5 for theirs. With a base of 5 articles that 5 is past
                // the end, and the branch below makes a new article of it.
                if (disjoint)
                    pick = pick - pick % 2 + parity;
                // New titles hold the side and the step, such as "ours new 2", so the two sides do
                // not invent the same title even when the scripts are not disjoint.
                if (kind == 0 || pick >= baseSize)
                    script.push_back({Operation::SaveBody, side + " new " + QString::number(i), body});
                else
                    script.push_back({kind == 1 ? Operation::SaveBody : Operation::Remove,
                                      "article " + QString::number(pick), body});
            }
        };
        makeScript(ours, "ours", 0);
        makeScript(theirs, "theirs", 1);
    }
};

// A multiset, so a body that appears twice is held twice; DistinctBodies is the one that drops the
// repeats.
Texts BodiesOf(const ArticleList& articles)
{
    Texts texts;
    for (const StoredArticle& article : articles)
        texts.insert(article.body);
    return texts;
}

std::set<std::string> DistinctBodies(const ArticleList& articles)
{
    const Texts texts = BodiesOf(articles);
    return {texts.begin(), texts.end()};
}

// Makes two lists comparable without regard to order. Repeated rows stay, so a doubled article
// still shows as a difference.
std::vector<std::pair<QString, std::string>> Sorted(const ArticleList& articles)
{
    std::vector<std::pair<QString, std::string>> rows;
    for (const StoredArticle& article : articles)
        rows.emplace_back(article.title, article.body);
    std::sort(rows.begin(), rows.end());
    return rows;
}

// With sameBody false the title alone has to match, which asks whether an article is still there,
// whatever its text.
bool Holds(const ArticleList& articles, const StoredArticle& wanted, bool sameBody)
{
    return std::any_of(articles.begin(), articles.end(), [&](const StoredArticle& article) {
        return article.title == wanted.title && (!sameBody || article.body == wanted.body);
    });
}

// A base text that one side changed or deleted: the only text a merge with a base may drop.
bool ReplacedByOneSide(const std::string& body, const ArticleList& base, const ArticleList& one,
                       const ArticleList& other)
{
    // A body that is not in the base gives false, so new text must survive. If ours rewrote
    // "article 2", its base body is missing under that title on one side, the result is true, and
    // the merge is free to drop it.
    return std::any_of(base.begin(), base.end(), [&](const StoredArticle& article) {
        return article.body == body && !(Holds(one, article, true) && Holds(other, article, true));
    });
}

ArticleList Merged(const ArticleList& target, const ArticleList& other, const std::optional<ArticleList>& base)
{
    // The name and time are fixed, so the same three lists give the same labels in each call.
    return ArticleMerge::Apply(target, ArticleMerge::Plan(target, other, base, "other.SP", "2026-01-02 03:04"));
}

// Checks the rules that hold for a single merge: no text is lost unless one side replaced it,
// without a base no title of the target disappears, and merging the same copy again changes
// nothing. The where text goes into each message to name the case.
void CheckMerge(const ArticleList& target, const ArticleList& other, const std::optional<ArticleList>& base,
                const std::string& where)
{
    const ArticleList result = Merged(target, other, base);
    const std::set<std::string> kept = DistinctBodies(result);
    for (const ArticleList* side : {&target, &other}) {
        for (const StoredArticle& article : *side) {
            // The test for a base comes first, because *base may be read only when there is one.
            // Without a base each text of both sides must survive.
            if (!base || !ReplacedByOneSide(article.body, *base, target, other)) {
                EXPECT_TRUE(kept.count(article.body)) << where << ": lost \"" << article.body << "\"";
            }
        }
    }
    // Without a base, a title missing from the other copy may be deleted there or new here, and
    // nothing tells which, so it has to stay.
    if (!base) {
        for (const StoredArticle& article : target)
            EXPECT_TRUE(Holds(result, article, false))
                << where << ": deleted \"" << article.title.toStdString() << "\"";
    }
    // The time is a minute later than in Merged, so the plan has to be empty on account of the
    // articles and not because the labels agree.
    EXPECT_TRUE(ArticleMerge::Plan(result, other, base, "other.SP", "2026-01-02 03:05").empty())
        << where << ": a second merge changed something";
}

TEST(ArticleMergeProperty, RandomCopiesMergeWithoutLossInEitherOrder)
{
    for (unsigned seed = 1; seed <= kCases; ++seed) {
        const Case random(seed);
        const ArticleList ours = Applied(random.base, random.ours);
        const ArticleList theirs = Applied(random.base, random.theirs);
        const std::string where = "seed " + std::to_string(seed);
        // The same pair is merged twice, once knowing the base and once with an empty optional.
        for (const auto& base : {std::optional<ArticleList>(random.base), std::optional<ArticleList>()}) {
            const std::string mode = where + (base ? " with base" : " without base");
            CheckMerge(ours, theirs, base, mode + ", ours <- theirs");
            CheckMerge(theirs, ours, base, mode + ", theirs <- ours");
            // Compares the set of texts only; titles, order and repeats are left out, so the two
            // directions may differ in those.
            EXPECT_EQ(DistinctBodies(Merged(ours, theirs, base)), DistinctBodies(Merged(theirs, ours, base))) << mode;
        }
        // When the sides touched different articles, a merge with the base must equal running the
        // other side's script on top of this one, deletions included. It is not asked without a
        // base, where a deletion cannot be recognised.
        if (random.disjoint) {
            EXPECT_EQ(Sorted(Merged(ours, theirs, random.base)), Sorted(Applied(ours, random.theirs))) << where;
            EXPECT_EQ(Sorted(Merged(theirs, ours, random.base)), Sorted(Applied(theirs, random.ours))) << where;
        }
        // Stops at the first seed that fails, so the log shows one case and not the same fault up
        // to 2000 times.
        if (HasFailure())
            return;
    }
}

TEST(ArticleMergeProperty, MergingACopyWithItselfPlansNothing)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        const Case random(seed);
        const ArticleList ours = Applied(random.base, random.ours);
        // Tried with and without a base: in the second call both sides differ from the base in the
        // same way, and that must not count as a conflict.
        EXPECT_TRUE(ArticleMerge::Plan(ours, ours, std::nullopt, "same.SP", "2026-01-02 03:04").empty());
        EXPECT_TRUE(ArticleMerge::Plan(ours, ours, random.base, "same.SP", "2026-01-02 03:04").empty());
    }
}

} // namespace
