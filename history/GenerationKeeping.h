// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/ThinningPolicy.h"

#include <QDateTime>
#include <QString>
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

    // Told the reason whenever a write goes on without keeping the version it
    // replaces; each program says so its own way (a line on stderr, the status bar).
    using Notice = std::function<void(const QString& reason)>;
    static void SetNotKeptNotice(Notice notice);
};
