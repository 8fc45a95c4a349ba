// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/SetAside.h"

#include "storage/FileDescriptor.h"

#include <cerrno>

namespace {

// Enough names for any number of damaged files set aside within one second.
constexpr int kMaxAttempts = 1000;

} // namespace

QString SetAside(const QString& path, const QString& suffix)
{
    const std::string from = path.toStdString();
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        const QString to = path + suffix + (attempt > 1 ? "-" + QString::number(attempt) : QString());
        if (RenameWithoutReplacing(from, to.toStdString()))
            return to;
        if (errno != EEXIST)
            return {};
    }
    return {};
}
