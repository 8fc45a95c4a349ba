// SPDX-License-Identifier: GPL-3.0-or-later
// Times `merge` where every article of a copy needs a step of its own, and
// where few do, for copies of 1,000, 3,000 and 10,000 articles, each against
// a floor of the steps a merge cannot avoid (reading the copies, enciphering
// and writing the target once):
//   one title:  a hostile copy whose every article has the title of one
//               article of the target, so that each becomes a conflict copy
//               needing a free title; floor: the copy's articles read and
//               appended in one write under the title they came with;
//   deletions:  with a base equal to the target, a copy that deleted every
//               article; floor: the copy and the base read, every article of
//               the target deleted in one write;
//   mostly equal: with a base equal to the target, a copy that changed one
//               article in twenty; floor: the copy and the base read, the
//               changed bodies replaced in one write.
// Prints each time as a ratio to its floor, and how the merge's time grows
// from the smallest copy to the largest against the copy's growth (1.0:
// linear), beside the floor's.
//
//   merge_bench [--sizes=1000,3000,10000] [--runs=N]
//
// Targets: the merge at most 1.3 x its floor, its time growing at most
// linearly with the copy.
#include "BestTime.h"
#include "SizesAndRuns.h"

#include "core/NOTEBOOK_CORE.h"
#include "merge/NotebookMerge.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kTimeTarget = 1.3;
// Time growth over size growth: 1.0 is linear; a merge searching the whole
// notebook for each article would come near the size's growth itself.
constexpr double kGrowthTarget = 1.25; // allowing for noise

struct Times {
    double merge = 0;
    double floor = 0;
};

// A body of about a kilobyte, different for every article.
std::string BenchBody(int article)
{
    return "{\\rtf1\\ansi " + std::to_string(article) + ' ' + std::string(1000, 'x') + "}";
}

// Empty notebooks under one password, and the target's untouched copy.
class MergeFiles {
public:
    MergeFiles(NOTEBOOK_CORE& core, const QString& folder) : m_core(core), m_folder(folder)
    {
        for (const QString& path : {Pristine(), Other(), Base()}) {
            QFile::remove(path);
            core.CreateEmptyNotebook(path);
            core.GiveFirstPassword(path, core.m_currentPassword);
        }
    }

    QString Pristine() const { return m_folder + QStringLiteral("/pristine.SP"); }
    QString Target() const { return m_folder + QStringLiteral("/target.SP"); }
    QString Other() const { return m_folder + QStringLiteral("/other.SP"); }
    QString Base() const { return m_folder + QStringLiteral("/base.SP"); }

    void FreshTarget() const
    {
        QFile::remove(Target());
        QFile::copy(Pristine(), Target());
    }

    std::vector<StoredArticle> Read(const QString& path) const
    {
        std::vector<StoredArticle> read;
        m_core.ForEachLiveArticle(path, m_core.m_currentPassword,
                                  [&](const StoredArticle& article) { read.push_back(article); });
        return read;
    }

    double BestMergeSeconds(int runs, bool withBase) const
    {
        const std::optional<MergeSource> base =
            withBase ? std::optional<MergeSource>({Base(), m_core.m_currentPassword}) : std::nullopt;
        return BestSeconds(
            runs, [this] { FreshTarget(); },
            [&] {
                NotebookMerge(m_core).Run(Target(), {{Other(), m_core.m_currentPassword}}, base, true);
            });
    }

private:
    NOTEBOOK_CORE& m_core;
    QString m_folder;
};

Times MeasureOneTitle(NOTEBOOK_CORE& core, const MergeFiles& files, int copies, int runs)
{
    core.AppendArticles(files.Pristine(), {{QStringLiteral("T"), BenchBody(-1)}});
    std::vector<StoredArticle> hostile;
    for (int copy = 0; copy < copies; ++copy)
        hostile.push_back({QStringLiteral("T"), BenchBody(copy)});
    core.AppendArticles(files.Other(), hostile);
    Times times;
    times.merge = files.BestMergeSeconds(runs, false);
    times.floor = BestSeconds(
        runs, [&] { files.FreshTarget(); }, [&] { core.AppendArticles(files.Target(), files.Read(files.Other())); });
    return times;
}

std::vector<StoredArticle> NumberedArticles(int articles)
{
    std::vector<StoredArticle> all;
    for (int article = 0; article < articles; ++article)
        all.push_back({QStringLiteral("Article %1").arg(article), BenchBody(article)});
    return all;
}

// A merge with a base equal to the target: the pristine target and the base
// hold `articles`, the copy `theirs`. The floor reads the copy and the base
// and makes the edits `plan` gives in one write of the target.
Times MeasureAgainstBase(NOTEBOOK_CORE& core, const MergeFiles& files, const std::vector<StoredArticle>& articles,
                         const std::vector<StoredArticle>& theirs, const NOTEBOOK_CORE::EditPlanner& plan, int runs)
{
    core.AppendArticles(files.Pristine(), articles);
    core.AppendArticles(files.Base(), articles);
    core.AppendArticles(files.Other(), theirs);
    Times times;
    times.merge = files.BestMergeSeconds(runs, true);
    times.floor = BestSeconds(
        runs, [&] { files.FreshTarget(); },
        [&] {
            files.Read(files.Other());
            files.Read(files.Base());
            core.EditArticles(files.Target(), plan, true);
        });
    return times;
}

Times MeasureDeletions(NOTEBOOK_CORE& core, const MergeFiles& files, int articles, int runs)
{
    return MeasureAgainstBase(
        core, files, NumberedArticles(articles), {},
        [](const std::vector<StoredArticle>& target, const DamagedArticles&) {
            std::vector<ArticleEdit> edits;
            for (const StoredArticle& article : target)
                edits.push_back({ArticleEdit::Kind::Delete, article.title, {}});
            return edits;
        },
        runs);
}

// Every twentieth article changed in the copy.
Times MeasureMostlyEqual(NOTEBOOK_CORE& core, const MergeFiles& files, int articles, int runs)
{
    const std::vector<StoredArticle> ours = NumberedArticles(articles);
    std::vector<StoredArticle> theirs = ours;
    std::vector<ArticleEdit> changes;
    for (std::size_t article = 0; article < theirs.size(); article += 20) {
        theirs[article].body.insert(theirs[article].body.size() - 1, " changed");
        changes.push_back({ArticleEdit::Kind::ReplaceBody, theirs[article].title, theirs[article].body});
    }
    return MeasureAgainstBase(
        core, files, ours, theirs, [&](const std::vector<StoredArticle>&, const DamagedArticles&) { return changes; },
        runs);
}

using Scenario = Times (*)(NOTEBOOK_CORE&, const MergeFiles&, int, int);

bool Judge(const char* what, double ratio, double target)
{
    const bool met = ratio <= target;
    std::printf("  %-34s %6.2f  (target <= %.2f) %s\n", what, ratio, target, met ? "met" : "MISSED");
    return met;
}

// Prints each size's times and ratio, and the growth from the smallest to the largest; true when all met.
bool RunScenario(const char* name, Scenario measure, const SizesAndRuns& options)
{
    QTemporaryDir work;
    NOTEBOOK_CORE core;
    core.m_currentPassword = QStringLiteral("bench password");
    std::vector<Times> all;
    bool met = true;
    for (const int size : options.sizes) {
        all.push_back(measure(core, MergeFiles(core, work.path()), size, options.runs));
        std::printf("%s, %d articles: merge %.1f ms, floor %.1f ms\n", name, size, 1e3 * all.back().merge,
                    1e3 * all.back().floor);
        met &= Judge("merge / floor", all.back().merge / all.back().floor, kTimeTarget);
    }
    if (all.size() > 1) {
        const double growth = double(options.sizes.back()) / options.sizes.front();
        const double own = all.back().merge / all.front().merge / growth;
        const double floors = all.back().floor / all.front().floor / growth;
        std::printf("%s, from %d to %d articles: time growth / size growth %.2f (the floor's %.2f)\n", name,
                    options.sizes.front(), options.sizes.back(), own, floors);
        met &= Judge("time growth / size growth", own, kGrowthTarget);
    }
    return met;
}

} // namespace

int main(int argc, char** argv)
{
    const SizesAndRuns options =
        ParseSizesAndRuns(argc, argv, {{1000, 3000, 10000}, 3}, "merge_bench [--sizes=1000,3000,10000] [--runs=N]");
    const bool oneTitle = RunScenario("one title", MeasureOneTitle, options);
    const bool deletions = RunScenario("deletions", MeasureDeletions, options);
    const bool mostlyEqual = RunScenario("mostly equal", MeasureMostlyEqual, options);
    return oneTitle && deletions && mostlyEqual ? 0 : 1;
}
