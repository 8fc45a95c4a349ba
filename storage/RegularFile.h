// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/FileDescriptor.h"

#include <string>
#include <sys/stat.h>

// A regular file opened without ever waiting on it, or why it was not opened.
// A named pipe would block the open or the first read until a writer came, and
// a device such as /dev/zero never ends: neither is opened as a file to read or
// replace. The kind is checked before the open (opening a device can have
// effects of its own) and again on the opened file (the path may have changed).
class RegularFile {
public:
    // `flags` are O_RDONLY, O_WRONLY or O_RDWR, with O_NOFOLLOW to refuse a
    // symbolic link at the path; the open never creates.
    static RegularFile Open(const std::string& path, int flags);
    // Why a file of this kind is not opened; empty text for a regular file.
    static std::string KindRefusal(const struct stat& info);

    bool IsOpen() const { return m_fd.IsOpen(); }
    // There is something at the path, but it is not a regular file.
    bool IsSpecial() const { return m_special; }
    int fd() const { return m_fd.get(); }
    FileDescriptor TakeDescriptor() { return std::move(m_fd); }
    const struct stat& Info() const { return m_info; }
    // The reason it is not open ("cannot be opened: ..." or "it is a ..."),
    // with errno as the open left it.
    const std::string& Problem() const { return m_problem; }

private:
    bool Refuse(const struct stat& info);

    FileDescriptor m_fd;
    struct stat m_info {};
    bool m_special = false;
    std::string m_problem;
};
