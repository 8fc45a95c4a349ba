// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/FileDescriptor.h"

#include "storage/FileSystemCalls.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// Wraps POSIX file calls in small helpers that carry an operation through or report why not in
// errno. Writes, flushes, renames, links and removals go through Calls(), the replaceable set of
// calls, inside Retried, which repeats them when a signal interrupts; reads and seeks go straight
// to the kernel. CopyWholeFile builds on WriteAll, and RenameWithoutReplacing can fall back on
// LinkFile and RemoveFile. Helpers given a descriptor leave it open for the caller, though several
// move its file position.
FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

bool FileDescriptor::Close()
{
    // The member becomes -1 before the close, so a second Close, or the destructor afterwards,
    // does nothing and reports success. Closing the old number twice could hit another file that
    // has since been given it.
    const int fd = std::exchange(m_fd, -1);
    return fd < 0 || ::close(fd) == 0;
}

namespace {

// The call again for as long as a signal interrupts it.
template <typename Call>
auto Retried(const Call& call)
{
    for (;;) {
        const auto result = call();
        // errno is read only after a negative result; a successful call may leave an old EINTR in
        // it.
        if (result >= 0 || errno != EINTR)
            return result;
    }
}

FileSystemCalls& Calls() { return FileSystemCalls::InUse(); }

} // namespace

std::string ErrnoText() { return std::strerror(errno); }

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    // "a.SP" gives ".", "/a.SP" gives "/" and "/x/a.SP" gives "/x"; without the case for 0 the
    // second would give empty text.
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t done = Retried([&] { return Calls().Write(fd, bytes.data(), bytes.size()); });
        if (done < 0)
            return false;
        // A write that takes nothing sets no errno and would loop here forever, so it is reported
        // as a full disk.
        if (done == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

bool CopyWholeFile(int from, int to)
{
    if (::lseek(from, 0, SEEK_SET) != 0 || ::lseek(to, 0, SEEK_SET) != 0)
        return false;
    char buffer[1 << 16];
    off_t copied = 0;
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (!WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(got))))
            return false;
        copied += got;
    }
    // Cuts off what a longer target still holds: 60 bytes copied over 100 would otherwise leave
    // the last 40 old ones behind.
    return Retried([&] { return Calls().Truncate(to, copied); }) == 0;
}

int CreateNewFile(const std::string& path, int flags, mode_t mode)
{
    return Retried([&] { return Calls().CreateFile(path, flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode); });
}

bool FlushFile(int fd)
{
    return Retried([&] { return Calls().Flush(fd); }) == 0;
}

bool ReplaceFile(const std::string& from, const std::string& to)
{
    return Retried([&] { return Calls().Rename(from, to, 0); }) == 0;
}

bool RemoveFile(const std::string& path)
{
    return Retried([&] { return Calls().Unlink(path); }) == 0;
}

bool LinkFile(const std::string& from, const std::string& to)
{
    return Retried([&] { return Calls().Link(from, to); }) == 0;
}

bool ReadBackFromDisk(int fd, const std::function<void(std::string_view piece)>& take)
{
    // Pages still cached from the write would be read back instead of the disk's; a flushed file lets them go.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return false;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        // The piece points into the local buffer, which the next read overwrites, so `take` must
        // use or copy it before returning.
        take(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
}

bool SyncFolder(const std::string& folder)
{
    return Retried([&] { return Calls().FlushFolder(folder); }) == 0;
}

bool RenameWithoutReplacing(const std::string& from, const std::string& to)
{
    if (Retried([&] { return Calls().Rename(from, to, RENAME_NOREPLACE); }) == 0)
        return true;
    // Only these two errors mean that this kind of rename is not supported; others, such as EEXIST
    // for a taken name, are the final answer.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (!LinkFile(from, to))
        return false;
    // The new name is made before the old one goes, so the file has a name at every moment.
    RemoveFile(from);
    return true;
}

bool SameContents(int first, int second)
{
    char one[1 << 15];
    char two[sizeof one];
    for (off_t at = 0;; at += static_cast<off_t>(sizeof one)) {
        const ssize_t got = ::pread(first, one, sizeof one, at);
        // pread leaves both file positions alone. Different counts mean different lengths; files
        // of 40000 bytes compare 32768, then 7232, then meet 0 at the end.
        if (got < 0 || ::pread(second, two, sizeof two, at) != got)
            return false;
        if (got == 0)
            return true;
        if (std::memcmp(one, two, static_cast<std::size_t>(got)) != 0)
            return false;
    }
}
