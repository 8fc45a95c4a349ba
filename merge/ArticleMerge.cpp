// SPDX-License-Identifier: GPL-3.0-or-later
#include "merge/ArticleMerge.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <set>

namespace {

const StoredArticle* FirstWithTitle(const ArticleList& articles, const QString& title)
{
    const auto found = std::find_if(articles.begin(), articles.end(),
                                    [&](const StoredArticle& article) { return article.title == title; });
    return found == articles.end() ? nullptr : &*found;
}

// A text as merging compares it: the title without conflict suffixes, and the body's digest.
using TextKey = std::pair<QString, QByteArray>;

TextKey KeyOf(const QString& title, const std::string& body)
{
    const QByteArray bytes(body.data(), static_cast<qsizetype>(body.size()));
    return {ArticleMerge::OriginalTitle(title), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)};
}

// Plans against a working copy of the target that follows every step
// planned. Indexes of its titles and texts keep each step's questions (is
// this text here already? which conflict title is free?) from scanning the
// whole copy, so a plan takes time in proportion to the articles: a copy
// holding thousands of articles of one title cannot hold the lock for long.
class Planner {
public:
    Planner(const ArticleList& target, const std::optional<ArticleList>& base, QString conflictName, QString stamp)
        : m_original(target),
          m_working(target),
          m_base(base),
          m_conflictName(std::move(conflictName)),
          m_stamp(std::move(stamp))
    {
        for (std::size_t i = 0; i < m_working.size(); ++i)
            Index(i);
    }

    void Take(const StoredArticle& theirs)
    {
        if (m_texts.count(KeyOf(theirs.title, theirs.body)))
            return;
        const StoredArticle* baseArticle = m_base ? FirstWithTitle(*m_base, theirs.title) : nullptr;
        const bool unchangedByThem = baseArticle && baseArticle->body == theirs.body;
        const StoredArticle* ours = Working(theirs.title);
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
            const StoredArticle* baseArticle = FirstWithTitle(*m_base, ours.title);
            if (baseArticle && baseArticle->body == ours.body)
                Add(MergeStep::Kind::Deleted, ours.title, {});
        }
    }

    MergeSteps Steps() { return std::move(m_steps); }

private:
    void Index(std::size_t i)
    {
        m_first.emplace(m_working[i].title, i); // keeps the first of a title
        ++m_texts[KeyOf(m_working[i].title, m_working[i].body)];
        if (i < m_original.size())
            m_originalTitles.insert(m_working[i].title);
    }

    // The first live article of the title in the working copy, as Apply leaves it.
    const StoredArticle* Working(const QString& title) const
    {
        const auto found = m_first.find(title);
        return found == m_first.end() ? nullptr : &m_working[found->second];
    }

    // Follows Apply: a change or deletion takes the first article of its
    // title, an addition goes at the end.
    void Add(MergeStep::Kind kind, const QString& title, const std::string& body)
    {
        m_steps.push_back({kind, title, body});
        const auto first = m_first.find(title);
        switch (kind) {
        case MergeStep::Kind::Changed:
            Release(KeyOf(title, m_working[first->second].body));
            m_working[first->second].body = body;
            ++m_texts[KeyOf(title, body)];
            return;
        case MergeStep::Kind::Deleted: DropFirst(first); return;
        case MergeStep::Kind::Added:
        case MergeStep::Kind::ConflictCopy: break;
        }
        m_working.push_back({title, body});
        Index(m_working.size() - 1);
    }

    // The next article of the same title becomes the first; a title seldom repeats.
    void DropFirst(std::map<QString, std::size_t>::iterator first)
    {
        const QString title = first->first;
        const std::size_t dropped = first->second;
        Release(KeyOf(title, m_working[dropped].body));
        m_dropped.insert(dropped);
        m_first.erase(first);
        for (std::size_t i = dropped + 1; i < m_working.size(); ++i) {
            if (m_working[i].title == title && !m_dropped.count(i)) {
                m_first.emplace(title, i);
                return;
            }
        }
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
    ArticleList m_working;
    const std::optional<ArticleList>& m_base;
    QString m_conflictName;
    QString m_stamp;
    MergeSteps m_steps;
    std::map<QString, std::size_t> m_first; // title -> its first live article in m_working
    std::set<std::size_t> m_dropped;        // deleted positions of m_working
    std::map<TextKey, std::size_t> m_texts; // how many articles of m_working hold each text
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
    std::vector<bool> deleted(target.size(), false);
    for (const MergeStep& step : steps) {
        if (step.kind != MergeStep::Kind::Changed && step.kind != MergeStep::Kind::Deleted)
            continue;
        for (std::size_t i = 0; i < target.size(); ++i) {
            if (deleted[i] || target[i].title != step.title)
                continue;
            if (step.kind == MergeStep::Kind::Deleted)
                deleted[i] = true;
            else
                target[i].body = step.body;
            break;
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
    static const QRegularExpression suffixes(R"(^(.*?)(?: \(conflict, .*?, \d{4}-\d{2}-\d{2} \d{2}:\d{2}\))+$)",
                                             QRegularExpression::DotMatchesEverythingOption);
    const auto match = suffixes.match(title);
    return match.hasMatch() ? match.captured(1) : title;
}
