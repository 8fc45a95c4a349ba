// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <sys/types.h>

// The one way the program's writes reach the file system: every file made,
// byte written, file cut, flush to disk, rename, link and removal of a write
// goes through the calls in use. They are the kernel's; tests put calls of
// their own in their place to record an operation's calls, fail any one of
// them, or cut the operation off after one as a crash would.
//
// Each call is its system call, one attempt: -1 with errno set on failure.
// The helpers in FileDescriptor.h retry what a signal interrupts.
class FileSystemCalls {
public:
    FileSystemCalls() = default;
    virtual ~FileSystemCalls() = default;
    FileSystemCalls(const FileSystemCalls&) = delete;
    FileSystemCalls& operator=(const FileSystemCalls&) = delete;

    // The calls in use: the kernel's unless a test has put others in place.
    static FileSystemCalls& InUse();
    // Tests: puts `calls` in place of those in use (nullptr: the kernel's); returns the ones it replaced.
    static FileSystemCalls* PutInPlace(FileSystemCalls* calls);

    // open() with O_CREAT among the flags; a descriptor.
    virtual int CreateFile(const std::string& path, int flags, mode_t mode);
    // mkostemp(): fills in the pattern's trailing "XXXXXX"; a descriptor.
    virtual int CreateUniqueFile(std::string& pattern, int flags);
    virtual ssize_t Write(int fd, const char* bytes, std::size_t size);
    virtual int Truncate(int fd, off_t length);
    // fsync(): the file's bytes and size reach the disk.
    virtual int Flush(int fd);
    // fsync() of the folder: the names made, renamed and removed in it reach the disk.
    virtual int FlushFolder(const std::string& folder);
    // renameat2() with its flags (0 or RENAME_NOREPLACE).
    virtual int Rename(const std::string& from, const std::string& to, unsigned flags);
    virtual int Link(const std::string& from, const std::string& to);
    virtual int Unlink(const std::string& path);
};
