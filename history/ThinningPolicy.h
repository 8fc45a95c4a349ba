// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// How many generations of a notebook are kept, and for how long.
struct ThinningPolicy {
    int recentHours = 24;                              // every generation this young is kept...
    int recentMaximum = 50;                            // ...up to this many
    int dailyDays = 30;                                // then the newest of each day, this many days back
    int monthlyMonths = 12;                            // then the newest of each month, this many months back
    std::int64_t maximumBytes = std::int64_t(2) << 30; // all generations of one notebook, oldest thinned first

    // The figures the user set in the preferences.
    static ThinningPolicy FromPreferences();
};
