// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/Generation.h"
#include "history/ThinningPolicy.h"

#include <vector>

// Chooses the generations that thinning removes. Days and months are UTC
// calendar days and months; `now` comes from the caller, so that tests can
// move time.
class GenerationThinning {
public:
    explicit GenerationThinning(const ThinningPolicy& policy) : m_policy(policy) {}

    // `generations` newest first; returns those to remove. The newest one is always kept.
    std::vector<Generation> ToRemove(const std::vector<Generation>& generations, const QDateTime& now) const;

private:
    bool KeptByAge(const Generation& generation, const QDateTime& now, int& recentKept, QString& lastBucket) const;

    ThinningPolicy m_policy;
};
