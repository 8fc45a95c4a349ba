// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/GenerationThinning.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace {

// Handed to ToRemove as the present time, so the results do not depend on the clock.
const QDateTime kNow(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);

// Generations `step` seconds apart, newest first, the newest `firstAge` seconds old.
std::vector<Generation> Generations(int count, qint64 firstAge, qint64 step, qint64 size = 1000)
{
    // The age of number i is firstAge + i * step: with 60 and 1200, number 2 is 2460 seconds old.
    // The id is the time to the second, so ids are distinct as long as step is at least 1.
    std::vector<Generation> generations;
    for (int i = 0; i < count; ++i) {
        const QDateTime time = kNow.addSecs(-(firstAge + i * step));
        generations.push_back({time.toString(Qt::ISODate), {}, time, size});
    }
    return generations;
}

std::size_t Kept(const ThinningPolicy& policy, const std::vector<Generation>& generations)
{
    return generations.size() - GenerationThinning(policy).ToRemove(generations, kNow).size();
}

} // namespace

TEST(Thinning, KeepsEveryRecentGenerationUpToTheMaximum)
{
    // The oldest is 60 + 39 * 1200 = 46860 seconds old, about 13 hours, so neither age nor number
    // calls for thinning.
    EXPECT_EQ(Kept({}, Generations(40, 60, 1200)), 40u);
    const auto many = Generations(60, 60, 1200); // every 20 minutes for 20 hours
    const auto removed = GenerationThinning({}).ToRemove(many, kNow);
    ASSERT_EQ(removed.size(), 10u);
    EXPECT_TRUE(std::all_of(removed.begin(), removed.end(), [&](const Generation& g) {
        // Ten of 60 go, which leaves 50. Index 50 is the newest that may be removed, the list
        // being newest first.
        return g.time <= many[50].time;
    })) << "the oldest go first";
}

TEST(Thinning, OnePerDayThenOnePerMonthThenNone)
{
    const qint64 day = 24 * 3600;
    // Two generations a day for 400 days, the newest two days old: nothing is recent.
    const auto generations = Generations(800, 2 * day, day / 2);
    const auto removed = GenerationThinning({}).ToRemove(generations, kNow);
    std::vector<Generation> kept;
    std::copy_if(generations.begin(), generations.end(), std::back_inserter(kept), [&](const Generation& g) {
        return std::none_of(removed.begin(), removed.end(), [&](const Generation& r) { return r.id == g.id; });
    });
    // Ages from 2 to 29.5 days in half-day steps are 56 generations on 28 calendar days. The
    // bounds leave room for one more at the edge of the window.
    const auto daily =
        std::count_if(kept.begin(), kept.end(), [&](const Generation& g) { return g.time > kNow.addDays(-30); });
    EXPECT_GE(daily, 28);
    EXPECT_LE(daily, 29);
    const auto monthly = static_cast<long>(kept.size()) - daily;
    EXPECT_GE(monthly, 10);
    EXPECT_LE(monthly, 12);
    EXPECT_TRUE(std::all_of(kept.begin(), kept.end(), [&](const Generation& g) { return g.time > kNow.addYears(-1); }));
}

TEST(Thinning, SizeLimitThinsTheOldestButKeepsTheNewest)
{
    ThinningPolicy policy;
    policy.maximumBytes = 2500;
    // Two generations make 2000 bytes and fit; a third would make 3000.
    EXPECT_EQ(Kept(policy, Generations(5, 60, 60, 1000)), 2u);
    policy.maximumBytes = 10;
    EXPECT_EQ(Kept(policy, Generations(3, 60, 60, 1000)), 1u) << "the newest stays whatever its size";
    EXPECT_EQ(Kept({}, Generations(3, 3 * 365 * 24 * 3600LL, 60)), 1u) << "and whatever its age";
}

TEST(Thinning, FiguresComeFromThePolicy)
{
    ThinningPolicy policy;
    policy.recentMaximum = 5;
    policy.recentHours = 1;
    policy.dailyDays = 0;
    policy.monthlyMonths = 0;
    // The oldest is 20 minutes old, so all 20 are recent and the maximum of 5 decides. With the
    // daily and monthly spans at 0, nothing beyond those five is held back.
    EXPECT_EQ(Kept(policy, Generations(20, 60, 60)), 5u);
}
