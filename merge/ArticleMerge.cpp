// SPDX-License-Identifier: GPL-3.0-or-later
#include "merge/ArticleMerge.h"

#include <QRegularExpression>
#include <algorithm>
#include <set>

namespace {

const StoredArticle* FirstWithTitle(const ArticleList& articles, const QString& title)
{
    const auto found = std::find_if(articles.begin(), articles.end(),
                                    [&](const StoredArticle& article) { return article.title == title; });
    return found == articles.end() ? nullptr : &*found;
}

bool HoldsText(const ArticleList& articles, const StoredArticle& wanted)
{
    const QString original = ArticleMerge::OriginalTitle(wanted.title);
    return std::any_of(articles.begin(), articles.end(), [&](const StoredArticle& article) {
        return article.body == wanted.body && ArticleMerge::OriginalTitle(article.title) == original;
    });
}

// Plans against a working copy of the target that follows every step planned.
class Planner {
public:
    Planner(const ArticleList& target, const std::optional<ArticleList>& base, QString conflictName, QString stamp)
        : m_original(target),
          m_working(target),
          m_base(base),
          m_conflictName(std::move(conflictName)),
          m_stamp(std::move(stamp))
    {
    }

    void Take(const StoredArticle& theirs)
    {
        if (HoldsText(m_working, theirs))
            return;
        const StoredArticle* baseArticle = m_base ? FirstWithTitle(*m_base, theirs.title) : nullptr;
        const bool unchangedByThem = baseArticle && baseArticle->body == theirs.body;
        const StoredArticle* ours = FirstWithTitle(m_working, theirs.title);
        if (!ours) {
            // Absent here: new on their side, or deleted here and changed there.
            if (!unchangedByThem)
                Add(MergeStep::Kind::Added, theirs.title, theirs.body);
            return;
        }
        if (unchangedByThem)
            return; // only we changed it
        if (baseArticle && baseArticle->body == ours->body && FirstWithTitle(m_original, theirs.title)) {
            Add(MergeStep::Kind::Changed, theirs.title, theirs.body);
            return;
        }
        Add(MergeStep::Kind::ConflictCopy, FreeConflictTitle(theirs.title), theirs.body);
    }

    // With a base: what they deleted and we left as it was goes.
    void TakeDeletions(const ArticleList& other)
    {
        std::set<QString> seen;
        for (const StoredArticle& ours : m_original) {
            if (!seen.insert(ours.title).second || FirstWithTitle(other, ours.title))
                continue;
            const StoredArticle* baseArticle = FirstWithTitle(*m_base, ours.title);
            if (baseArticle && baseArticle->body == ours.body)
                Add(MergeStep::Kind::Deleted, ours.title, {});
        }
    }

    MergeSteps Steps() { return std::move(m_steps); }

private:
    void Add(MergeStep::Kind kind, const QString& title, const std::string& body)
    {
        m_steps.push_back({kind, title, body});
        m_working = ArticleMerge::Apply(std::move(m_working), {m_steps.back()});
    }

    QString FreeConflictTitle(const QString& title) const
    {
        QString name = m_conflictName;
        for (int n = 2; FirstWithTitle(m_working, ArticleMerge::ConflictTitle(title, name, m_stamp)); ++n)
            name = m_conflictName + " " + QString::number(n);
        return ArticleMerge::ConflictTitle(title, name, m_stamp);
    }

    const ArticleList& m_original;
    ArticleList m_working;
    const std::optional<ArticleList>& m_base;
    QString m_conflictName;
    QString m_stamp;
    MergeSteps m_steps;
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
