// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/SetAside.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace {

// Enough names for any number of damaged files set aside within one second.
constexpr int kMaxAttempts = 1000;

} // namespace

QString SetAside(const QString& path, const QString& suffix)
{
    const QByteArray from = path.toLocal8Bit();
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        const QString to = path + suffix + (attempt > 1 ? "-" + QString::number(attempt) : QString());
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.toLocal8Bit().constData(), RENAME_NOREPLACE) == 0)
            return to;
        if (errno != EEXIST)
            return {};
    }
    return {};
}
