// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/FileSystemCalls.h"

#include "storage/FileDescriptor.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Passes each file operation on to the kernel and decides which object receives such calls. InUse
// gives the object g_inUse points to, or the static kernel one while the pointer is null, and
// PutInPlace swaps that pointer atomically. The pointer does not own its object, which must
// therefore outlive its time in place.
FileSystemCalls& KernelCalls()
{
    static FileSystemCalls kernel;
    return kernel;
}

std::atomic<FileSystemCalls*> g_inUse{nullptr};

} // namespace

FileSystemCalls& FileSystemCalls::InUse()
{
    FileSystemCalls* calls = g_inUse.load();
    return calls ? *calls : KernelCalls();
}

// A null result means the kernel's calls were in use; handing the result back to PutInPlace
// restores the earlier state either way.
FileSystemCalls* FileSystemCalls::PutInPlace(FileSystemCalls* calls) { return g_inUse.exchange(calls); }

int FileSystemCalls::CreateFile(const std::string& path, int flags, mode_t mode)
{
    return ::open(path.c_str(), flags | O_CREAT, mode);
}

int FileSystemCalls::CreateUniqueFile(std::string& pattern, int flags) { return ::mkostemp(pattern.data(), flags); }

ssize_t FileSystemCalls::Write(int fd, const char* bytes, std::size_t size) { return ::write(fd, bytes, size); }

int FileSystemCalls::Truncate(int fd, off_t length) { return ::ftruncate(fd, length); }

int FileSystemCalls::Flush(int fd) { return ::fsync(fd); }

int FileSystemCalls::FlushFolder(const std::string& folder)
{
    const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that cannot be opened gives -1 with the errno of open, just as a failed fsync gives
    // its own.
    return dir.IsOpen() ? ::fsync(dir.get()) : -1;
}

int FileSystemCalls::Rename(const std::string& from, const std::string& to, unsigned flags)
{
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags);
}

int FileSystemCalls::Link(const std::string& from, const std::string& to) { return ::link(from.c_str(), to.c_str()); }

int FileSystemCalls::Unlink(const std::string& path) { return ::unlink(path.c_str()); }
