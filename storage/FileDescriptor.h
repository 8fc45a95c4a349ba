// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>

// Owns one open file descriptor and closes it when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // False when closing reports an error (on some file systems the last
    // write error shows only here).
    bool Close();

private:
    int m_fd;
};

// The text of the current errno.
std::string ErrnoText();
// The folder part of a path ("." when it has none) and the part after the last "/".
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);
// The helpers below write through the calls in use (FileSystemCalls), each
// retried while a signal interrupts it; false (or -1) with errno set on failure.

// Makes a new file, never through a symbolic link nor over a file that is there.
int CreateNewFile(const std::string& path, int flags, mode_t mode);
// Writes all bytes at the file's current position, retrying short writes.
bool WriteAll(int fd, std::string_view bytes);
// Brings the file's bytes to the disk.
bool FlushFile(int fd);
// Renames over whatever is at `to`.
bool ReplaceFile(const std::string& from, const std::string& to);
bool RemoveFile(const std::string& path);
// A second name for the file at `from`, never over a file that is there.
bool LinkFile(const std::string& from, const std::string& to);
// Copies the whole of `from` over the start of `to` and cuts `to` to that length.
bool CopyWholeFile(int from, int to);
// Reads the whole file from its start, as it is on the disk rather than as it
// was just written, handing on each piece as it comes.
bool ReadBackFromDisk(int fd, const std::function<void(std::string_view piece)>& take);
// Makes a rename or a new file in the folder survive a crash.
bool SyncFolder(const std::string& folder);
// Renames without ever replacing a file that is there; file systems without
// that kind of rename get a hard link, which fails on an existing name too.
bool RenameWithoutReplacing(const std::string& from, const std::string& to);
// Whether both files hold the same bytes, each read from its start.
bool SameContents(int first, int second);
