// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/RegularFile.h"

#include <cerrno>
#include <fcntl.h>

// Examines the path, opens it, then examines the opened descriptor, passing both results through
// Refuse; on failure the descriptor is closed and m_problem holds the reason.
RegularFile RegularFile::Open(const std::string& path, int flags)
{
    RegularFile file;
    struct stat info {};
    const bool linksFollowed = (flags & O_NOFOLLOW) == 0;
    // A failed examination is passed over, leaving it to the open to report the reason. With
    // O_NOFOLLOW, lstat sees the link itself, which Refuse then turns down.
    if ((linksFollowed ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) == 0 && file.Refuse(info))
        return file;
    // O_NONBLOCK keeps the open from waiting should a named pipe have taken the file's place since
    // the check.
    file.m_fd = FileDescriptor(::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.m_fd.IsOpen()) {
        file.m_problem = "cannot be opened: " + ErrnoText();
        return file;
    }
    if (::fstat(file.m_fd.get(), &file.m_info) != 0) {
        file.m_problem = "cannot be examined: " + ErrnoText();
        file.m_fd.Close();
    } else if (file.Refuse(file.m_info)) {
        file.m_fd.Close();
    }
    return file;
}

bool RegularFile::Refuse(const struct stat& info)
{
    m_problem = KindRefusal(info);
    m_special = !m_problem.empty();
    return m_special;
}

std::string RegularFile::KindRefusal(const struct stat& info)
{
    const char* kind = nullptr;
    switch (info.st_mode & S_IFMT) {
    case S_IFREG: return {};
    case S_IFDIR: kind = "a folder"; break;
    case S_IFIFO: kind = "a named pipe"; break;
    case S_IFCHR:
    case S_IFBLK: kind = "a device"; break;
    case S_IFSOCK: kind = "a socket"; break;
    case S_IFLNK: kind = "a symbolic link"; break;
    default: kind = "a special file"; break;
    }
    return std::string("it is ") + kind + ", not a regular file";
}
