// SPDX-License-Identifier: GPL-3.0-or-later
#include "merge/ArticleMerge.h"

#include <QRegularExpression>
#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string_view>

namespace {

// The first article of each title.
std::map<QString, const StoredArticle*> FirstOfEachTitle(const std::optional<ArticleList>& articles)
{
    std::map<QString, const StoredArticle*> first;
    if (articles) {
        for (const StoredArticle& article : *articles)
            first.emplace(article.title, &article);
    }
    return first;
}

// A text as merging compares it: the title without conflict suffixes, and the body.
using TextKey = std::pair<QString, std::string_view>;

TextKey KeyOf(const QString& title, std::string_view body) { return {ArticleMerge::OriginalTitle(title), body}; }

// An article of the planner's working copy. Its body is a view of a body
// of the target or of the other copy, which outlive the plan and never
// change during it: the working copy holds no copy of any body.
struct WorkingArticle {
    QString title;
    std::string_view body;
};

// Plans against a working copy of the target that follows every step
// planned. Indexes of its titles and texts, and of the base's titles, keep
// each step's questions (is this text here already? what did the base hold?
// which conflict title is free?) from scanning a whole copy, so a plan takes
// time in proportion to the articles: a copy holding thousands of articles of
// one title, or deleting thousands, cannot hold the lock for long.
class Planner {
public:
    Planner(const ArticleList& target, const std::optional<ArticleList>& base, QString conflictName, QString stamp)
        : m_original(target),
          m_base(FirstOfEachTitle(base)),
          m_conflictName(std::move(conflictName)),
          m_stamp(std::move(stamp))
    {
        m_working.reserve(target.size());
        for (const StoredArticle& article : target) {
            m_working.push_back({article.title, article.body});
            Index(m_working.size() - 1);
        }
    }

    void Take(const StoredArticle& theirs)
    {
        if (m_texts.count(KeyOf(theirs.title, theirs.body)))
            return;
        const StoredArticle* baseArticle = Base(theirs.title);
        const bool unchangedByThem = baseArticle && baseArticle->body == theirs.body;
        const WorkingArticle* ours = Working(theirs.title);
        if (!ours) {
            // Absent here: new on their side, or deleted here and changed there.
            if (!unchangedByThem)
                Add(MergeStep::Kind::Added, theirs.title, theirs.body);
            return;
        }
        if (unchangedByThem)
            return; // only we changed it
        if (baseArticle && baseArticle->body == ours->body && m_originalTitles.count(theirs.title)) {
            Add(MergeStep::Kind::Changed, theirs.title, theirs.body);
            return;
        }
        Add(MergeStep::Kind::ConflictCopy, FreeConflictTitle(theirs.title), theirs.body);
    }

    // With a base: what they deleted and we left as it was goes.
    void TakeDeletions(const ArticleList& other)
    {
        std::set<QString> theirs;
        for (const StoredArticle& article : other)
            theirs.insert(article.title);
        std::set<QString> seen;
        for (const StoredArticle& ours : m_original) {
            if (!seen.insert(ours.title).second || theirs.count(ours.title))
                continue;
            const StoredArticle* baseArticle = Base(ours.title);
            if (baseArticle && baseArticle->body == ours.body)
                Add(MergeStep::Kind::Deleted, ours.title, {});
        }
    }

    MergeSteps Steps() { return std::move(m_steps); }

private:
    void Index(std::size_t i)
    {
        m_live[m_working[i].title].push_back(i);
        ++m_texts[KeyOf(m_working[i].title, m_working[i].body)];
        if (i < m_original.size())
            m_originalTitles.insert(m_working[i].title);
    }

    // The first article of the title in the base; null without one.
    const StoredArticle* Base(const QString& title) const
    {
        const auto found = m_base.find(title);
        return found == m_base.end() ? nullptr : found->second;
    }

    // The first live article of the title in the working copy, as Apply leaves it.
    const WorkingArticle* Working(const QString& title) const
    {
        const auto found = m_live.find(title);
        return found == m_live.end() ? nullptr : &m_working[found->second.front()];
    }

    // Follows Apply: a change or deletion takes the first article of its
    // title, an addition goes at the end. `body` is one of the other copy's.
    void Add(MergeStep::Kind kind, const QString& title, const std::string& body)
    {
        m_steps.push_back({kind, title, body});
        const auto live = m_live.find(title);
        switch (kind) {
        case MergeStep::Kind::Changed:
            Release(KeyOf(title, m_working[live->second.front()].body));
            m_working[live->second.front()].body = body;
            ++m_texts[KeyOf(title, body)];
            return;
        case MergeStep::Kind::Deleted: DropFirst(live); return;
        case MergeStep::Kind::Added:
        case MergeStep::Kind::ConflictCopy: break;
        }
        m_working.push_back({title, body});
        Index(m_working.size() - 1);
    }

    // The next article of the same title becomes the first.
    void DropFirst(std::map<QString, std::deque<std::size_t>>::iterator live)
    {
        Release(KeyOf(live->first, m_working[live->second.front()].body));
        live->second.pop_front();
        if (live->second.empty())
            m_live.erase(live);
    }

    void Release(const TextKey& key)
    {
        const auto held = m_texts.find(key);
        if (--held->second == 0)
            m_texts.erase(held);
    }

    // Numbers go on from the last one taken for the title, so each is tried once.
    QString FreeConflictTitle(const QString& title)
    {
        int& number = m_lastNumber[title];
        QString name = number == 0 ? m_conflictName : m_conflictName + " " + QString::number(number);
        while (Working(ArticleMerge::ConflictTitle(title, name, m_stamp))) {
            number = std::max(number, 1) + 1;
            name = m_conflictName + " " + QString::number(number);
        }
        return ArticleMerge::ConflictTitle(title, name, m_stamp);
    }

    const ArticleList& m_original;
    std::vector<WorkingArticle> m_working;
    std::map<QString, const StoredArticle*> m_base; // title -> its first article in the base
    QString m_conflictName;
    QString m_stamp;
    MergeSteps m_steps;
    std::map<QString, std::deque<std::size_t>> m_live; // title -> its live articles in m_working, in order
    std::map<TextKey, std::size_t> m_texts;            // how many articles of m_working hold each text
    std::set<QString> m_originalTitles;
    std::map<QString, int> m_lastNumber; // conflict titles: the last number tried per title
};

} // namespace

MergeSteps ArticleMerge::Plan(const ArticleList& target, const ArticleList& other,
                              const std::optional<ArticleList>& base, const QString& conflictName, const QString& stamp)
{
    Planner planner(target, base, conflictName, stamp);
    if (base)
        planner.TakeDeletions(other);
    for (const StoredArticle& theirs : other)
        planner.Take(theirs);
    return planner.Steps();
}

ArticleList ArticleMerge::Apply(ArticleList target, const MergeSteps& steps)
{
    // Each title's articles in order, so that no step searches the whole list.
    std::map<QString, std::deque<std::size_t>> live;
    for (std::size_t i = 0; i < target.size(); ++i)
        live[target[i].title].push_back(i);
    std::vector<bool> deleted(target.size(), false);
    for (const MergeStep& step : steps) {
        const auto found = live.find(step.title);
        if (found == live.end() || found->second.empty())
            continue;
        if (step.kind == MergeStep::Kind::Deleted) {
            deleted[found->second.front()] = true;
            found->second.pop_front();
        } else if (step.kind == MergeStep::Kind::Changed) {
            target[found->second.front()].body = step.body;
        }
    }
    ArticleList result;
    for (std::size_t i = 0; i < target.size(); ++i) {
        if (!deleted[i])
            result.push_back(std::move(target[i]));
    }
    for (const MergeStep& step : steps) {
        if (step.kind == MergeStep::Kind::Added || step.kind == MergeStep::Kind::ConflictCopy)
            result.push_back({step.title, step.body});
    }
    return result;
}

QString ArticleMerge::ConflictTitle(const QString& title, const QString& conflictName, const QString& stamp)
{
    return title + " (conflict, " + conflictName + ", " + stamp + ")";
}

QString ArticleMerge::OriginalTitle(const QString& title)
{
    // Most titles are no conflict copy's: spare them the pattern.
    if (!title.contains(QStringLiteral(" (conflict, ")))
        return title;
    static const QRegularExpression suffixes(R"(^(.*?)(?: \(conflict, .*?, \d{4}-\d{2}-\d{2} \d{2}:\d{2}\))+$)",
                                             QRegularExpression::DotMatchesEverythingOption);
    const auto match = suffixes.match(title);
    return match.hasMatch() ? match.captured(1) : title;
}
