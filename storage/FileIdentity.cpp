// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/FileIdentity.h"

#include <QFile>
#include <sys/stat.h>

// Takes a file's identity from a single stat call, which follows symbolic links, so a link gives
// the identity of its target; an empty path or a failed lookup gives none.
std::optional<FileIdentity> FileIdentity::Of(const QString& path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
    constexpr std::int64_t kNsPerSecond = 1'000'000'000;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                        static_cast<std::int64_t>(info.st_size),
                        static_cast<std::int64_t>(info.st_mtim.tv_sec) * kNsPerSecond + info.st_mtim.tv_nsec};
}
