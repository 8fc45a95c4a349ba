// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/GenerationThinning.h"

// Picks the generations to remove in two passes, by age and then by total size. ToRemove asks
// KeptByAge about each one; the recent count and the last kept bucket pass from call to call, so
// the list must be newest first. Survivors are then dropped from the oldest end until they fit
// maximumBytes.
bool GenerationThinning::KeptByAge(const Generation& generation, const QDateTime& now, int& recentKept,
                                   QString& lastBucket) const
{
    const QDateTime time = generation.time.toUTC();
    if (time > now.addSecs(-3600LL * m_policy.recentHours) && recentKept < m_policy.recentMaximum) {
        ++recentKept;
        // A full day here also closes its month: after 2024-05-10 is kept, the later buckets
        // "2024-05-10" and "2024-05" both match its start.
        lastBucket = time.toString("yyyy-MM-dd");
        return true;
    }
    QString bucket;
    if (time > now.addDays(-m_policy.dailyDays))
        bucket = time.toString("yyyy-MM-dd");
    else if (time > now.addMonths(-m_policy.monthlyMonths))
        bucket = time.toString("yyyy-MM");
    else
        return false;
    // Newest first: the first generation met in a day or month is that bucket's newest.
    if (lastBucket.startsWith(bucket))
        return false;
    lastBucket = bucket;
    return true;
}

std::vector<Generation> GenerationThinning::ToRemove(const std::vector<Generation>& generations,
                                                     const QDateTime& now) const
{
    std::vector<Generation> kept, removed;
    int recentKept = 0;
    QString lastBucket;
    for (const Generation& generation : generations) {
        if (KeptByAge(generation, now, recentKept, lastBucket) || kept.empty())
            kept.push_back(generation);
        else
            removed.push_back(generation);
    }
    qint64 total = 0;
    for (const Generation& generation : kept)
        total += generation.size;
    // A single generation larger than maximumBytes stays, as the loop stops at one.
    while (kept.size() > 1 && total > m_policy.maximumBytes) {
        total -= kept.back().size;
        removed.push_back(kept.back());
        kept.pop_back();
    }
    return removed;
}
