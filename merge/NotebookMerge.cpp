// SPDX-License-Identifier: GPL-3.0-or-later
#include "merge/NotebookMerge.h"

#include "core/Clock.h"

#include <QFileInfo>
#include <algorithm>
#include <iterator>

namespace {

void RefuseDamaged(const QString& path, const DamagedArticles& damaged)
{
    if (!damaged.empty())
        throw MergeInputError((DescribeDamagedArticles(path, damaged) + " Nothing was merged.").toStdString());
}

} // namespace

QString NotebookMerge::StampOfNow() { return Clock::Now().toString("yyyy-MM-dd HH:mm"); }

std::function<void()>& NotebookMerge::BeforeLock()
{
    static std::function<void()> hook;
    return hook;
}

void NotebookMerge::setBeforeLock(std::function<void()> hook) { BeforeLock() = std::move(hook); }

ArticleList NotebookMerge::ReadArticles(const MergeSource& source)
{
    ArticleList articles;
    DamagedArticles damaged;
    try {
        m_core.ForEachLiveArticle(
            m_core.LoadForReading(source.path, source.owner), source.password,
            [&](const StoredArticle& article) { articles.push_back(article); }, &damaged);
    } catch (const std::exception& error) {
        throw MergeInputError(NOTEBOOK_CORE::DescribeFailure(source.path, error).toStdString());
    }
    RefuseDamaged(source.path, damaged);
    return articles;
}

MergeSteps NotebookMerge::Plan(const ArticleList& targetArticles, const std::vector<ArticleList>& otherArticles,
                               const std::optional<ArticleList>& baseArticles, const std::vector<MergeSource>& others,
                               const QString& stamp)
{
    MergeSteps steps;
    ArticleList merged; // the target after the copies planned so far; made only for a copy that follows
    for (std::size_t i = 0; i < others.size(); ++i) {
        const ArticleList& working = i == 0 ? targetArticles : merged;
        const QString& name = others[i].name;
        MergeSteps more = ArticleMerge::Plan(working, otherArticles[i], baseArticles,
                                             name.isEmpty() ? QFileInfo(others[i].path).fileName() : name, stamp);
        if (i + 1 < others.size())
            merged = i == 0 ? ArticleMerge::Apply(targetArticles, more) : ArticleMerge::Apply(std::move(merged), more);
        std::move(more.begin(), more.end(), std::back_inserter(steps));
    }
    return steps;
}

MergeSteps NotebookMerge::Run(const QString& target, const std::vector<MergeSource>& others,
                              const std::optional<MergeSource>& base, bool write)
{
    std::vector<ArticleList> otherArticles;
    for (const MergeSource& other : others)
        otherArticles.push_back(ReadArticles(other));
    const std::optional<ArticleList> baseArticles =
        base ? std::optional<ArticleList>(ReadArticles(*base)) : std::nullopt;
    const QString stamp = StampOfNow();
    // The target is loaded once, under its lock: planning takes little time
    // beside that load, and a plan made there is made from what is written.
    MergeSteps steps;
    const auto plan = [&](const ArticleList& targetArticles, const DamagedArticles& damaged) {
        RefuseDamaged(target, damaged);
        steps = Plan(targetArticles, otherArticles, baseArticles, others, stamp);
        std::vector<ArticleEdit> edits;
        for (const MergeStep& step : steps)
            edits.push_back(step.Edit());
        return edits;
    };
    if (BeforeLock())
        BeforeLock()();
    m_core.EditArticles(target, plan, write);
    return steps;
}
