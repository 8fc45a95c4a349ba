#pragma once

#include "history/ThinningPolicy.h"

#include <QDateTime>
#include <functional>

// Makes every write that replaces a notebook keep the version it replaces
// and thin that notebook's generations. Both programs install it at start.
class GenerationKeeping {
public:
    using Clock = std::function<QDateTime()>;

    static void Install(const ThinningPolicy& policy = {}, Clock now = {});
    static void Uninstall();
};
