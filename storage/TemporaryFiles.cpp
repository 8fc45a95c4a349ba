// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/TemporaryFiles.h"

#include "storage/FileSystemCalls.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Leaves room for the suffix within the 255 bytes a file name may have.
constexpr std::size_t kNameBytesKept = 200;
constexpr std::size_t kRandomLetters = 6; // what mkostemp fills in

std::string TemporaryPrefix(const std::string& name) { return "." + name.substr(0, kNameBytesKept) + ".tmp-"; }

// The writer's process id in a temporary file's name, or 0 when the name is
// not one of ours for this file.
pid_t WriterOf(const std::string& entry, const std::string& prefix)
{
    if (entry.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const std::string rest = entry.substr(prefix.size());
    const auto dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || rest.size() - dash - 1 != kRandomLetters)
        return 0;
    pid_t pid = 0;
    for (std::size_t i = 0; i < dash; ++i) {
        if (rest[i] < '0' || rest[i] > '9' || pid > 100000000)
            return 0;
        pid = pid * 10 + (rest[i] - '0');
    }
    return pid;
}

bool ProcessIsGone(pid_t pid) { return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH; }

} // namespace

FileDescriptor CreateTemporaryFile(const std::string& folder, const std::string& name, std::string& path)
{
    const std::string pattern =
        folder + "/" + TemporaryPrefix(name) + std::to_string(::getpid()) + "-" + std::string(kRandomLetters, 'X');
    for (;;) {
        std::string made = pattern; // a fresh pattern for each attempt: a failed one may have filled it in
        FileDescriptor fd(FileSystemCalls::InUse().CreateUniqueFile(made, O_CLOEXEC)); // mode 0600
        if (fd.IsOpen())
            path = made;
        if (fd.IsOpen() || errno != EINTR)
            return fd;
    }
}

void RemoveStaleTemporaryFiles(const std::string& folder, const std::string& name)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const std::string prefix = TemporaryPrefix(name);
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t writer = WriterOf(entry->d_name, prefix);
        struct stat info {};
        if (writer > 0 && ProcessIsGone(writer)
            && ::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            RemoveFile(folder + "/" + entry->d_name);
    }
    ::closedir(dir);
}
