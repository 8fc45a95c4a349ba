// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/PrivateFolder.h"

#include "storage/FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kPrivateFolder = 0700;

std::string Refused(const std::string& path, const std::string& reason)
{
    return "the folder " + path + " is refused: " + reason;
}

// What is wrong with the folder as lstat sees it; empty when nothing.
std::string KindProblem(const struct stat& info)
{
    if (S_ISLNK(info.st_mode))
        return "it is a symbolic link";
    if (!S_ISDIR(info.st_mode))
        return "it is not a folder";
    if (info.st_uid != ::geteuid())
        return "it belongs to another user";
    return {};
}

// The folder opened without following a link, checked to be the one lstat
// saw, and made private; empty text when it is.
std::string MakeOwnFolderPrivate(const std::string& path, const struct stat& seen)
{
    const FileDescriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat opened {};
    if (!folder.IsOpen() || ::fstat(folder.get(), &opened) != 0)
        return Refused(path, "it cannot be opened: " + ErrnoText());
    if (opened.st_ino != seen.st_ino || opened.st_dev != seen.st_dev)
        return Refused(path, "it was replaced while being examined");
    if ((opened.st_mode & 07777) != kPrivateFolder && ::fchmod(folder.get(), kPrivateFolder) != 0)
        return Refused(path, "it cannot be made private: " + ErrnoText());
    return {};
}

// Makes every missing folder on the way to `path`, each private (mkdir's
// mode passes through the umask, which may take away our own bits too).
std::string MakeMissingFolders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string upTo = path.substr(0, slash);
        if (::mkdir(upTo.c_str(), kPrivateFolder) == 0) {
            struct stat made {};
            if (::lstat(upTo.c_str(), &made) != 0)
                return Refused(upTo, "it cannot be examined: " + ErrnoText());
            const std::string problem = MakeOwnFolderPrivate(upTo, made);
            if (!problem.empty())
                return problem;
        } else if (errno != EEXIST) {
            return "cannot make the folder " + upTo + ": " + ErrnoText();
        }
        if (slash == std::string::npos)
            return {};
    }
}

std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string ForeignFolderProblem(const std::string& path)
{
    struct stat info {};
    if (::lstat(WithoutTrailingSlashes(path).c_str(), &info) != 0)
        return errno == ENOENT ? std::string() : Refused(path, "it cannot be examined: " + ErrnoText());
    const std::string problem = KindProblem(info);
    return problem.empty() ? problem : Refused(path, problem);
}

std::string MakePrivateFolder(const std::string& path)
{
    const std::string folder = WithoutTrailingSlashes(path);
    std::string problem = MakeMissingFolders(folder);
    if (!problem.empty())
        return problem;
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0)
        return Refused(folder, "it cannot be examined: " + ErrnoText());
    problem = KindProblem(info);
    return problem.empty() ? MakeOwnFolderPrivate(folder, info) : Refused(folder, problem);
}
