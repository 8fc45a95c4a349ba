// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ThinningPolicy.h"

#include "core/PreferenceList.h"

// Builds the policy from the stored preferences, replacing each default of the struct.
ThinningPolicy ThinningPolicy::FromPreferences()
{
    using namespace PreferenceList;
    ThinningPolicy policy;
    policy.recentHours = static_cast<int>(Preferences::Integer(kHistoryRecentHours));
    policy.recentMaximum = static_cast<int>(Preferences::Integer(kHistoryRecentMaximum));
    policy.dailyDays = static_cast<int>(Preferences::Integer(kHistoryDailyDays));
    policy.monthlyMonths = static_cast<int>(Preferences::Integer(kHistoryMonthlyMonths));
    // Megabytes become bytes by a factor of 1048576: 2048 gives 2147483648, the same as the
    // struct's default.
    policy.maximumBytes = Preferences::Integer(kHistoryMaximumMegabytes) << 20;
    return policy;
}
