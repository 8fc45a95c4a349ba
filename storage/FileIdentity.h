// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// Which file stands at a path, and in what state: its device, inode, size and
// modification time to the nanosecond. Every write of a notebook replaces the
// file by a rename (a new inode) or rewrites it (a new time and mostly a new
// size), so an unchanged identity means unchanged contents for everything
// that writes as we do.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;

    bool operator==(const FileIdentity&) const = default;

    // None when nothing can be looked up at the path.
    static std::optional<FileIdentity> Of(const QString& path);
};
