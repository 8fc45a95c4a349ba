// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/ThinningPolicy.h"

#include <QDateTime>
#include <functional>
#include <optional>

// Makes every write that replaces a notebook keep the version it replaces
// and thin that notebook's generations. Both programs install it at start.
class GenerationKeeping {
public:
    using Clock = std::function<QDateTime()>;

    // Without a policy the figures are read from the preferences at each write.
    static void Install(std::optional<ThinningPolicy> policy = std::nullopt, Clock now = {});
    static void Uninstall();
};
