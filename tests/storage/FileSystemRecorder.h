// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/FileDescriptor.h"
#include "storage/FileSystemCalls.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

// Stands in for the kernel's file system calls while it lives: counts every
// call of the program's writes, fails the ones it is told to, and cuts an
// operation off after a given call as a crash would. After the cut every
// call fails with EIO and does nothing, so what is on disk is what the crash left.
class FileSystemRecorder : public FileSystemCalls {
public:
    enum class Kind { Create, Write, Truncate, Flush, FlushFolder, Rename, Link, Unlink };
    // How a crash leaves the bytes that were written but not flushed.
    enum class Crash {
        PowerLoss, // dropped: the files hold what their last flush brought to the disk
        Kill,      // kept: the kernel writes what the process gave it
    };

    FileSystemRecorder();
    ~FileSystemRecorder() override;

    // The crash comes once `calls` calls are done.
    void CrashAfter(int calls, Crash crash);
    // Crashes now (the operation finished before reaching the call it was to be cut off after).
    void CrashNow();
    // The `nth` call of that kind (counting from 1) fails with `error` and does nothing.
    void Fail(Kind kind, int nth, int error);
    // Every write that would take its file past `byte` writes up to there and fails there with `error`.
    void FailWritesAt(off_t byte, int error);
    // New files in `folder` are refused with EACCES, as in a folder the user may not write.
    void RefuseNewFilesIn(const std::string& folder) { m_refusedFolder = folder; }

    int Calls() const { return m_calls; }
    // The folders given a new name (a rename or a link) that no flush of the folder followed:
    // a crash could lose the name.
    const std::set<std::string>& NamesNotFlushed() const { return m_namesNotFlushed; }
    int CallsOf(Kind kind) const;
    bool Crashed() const { return m_crashed; }

    int CreateFile(const std::string& path, int flags, mode_t mode) override;
    int CreateUniqueFile(std::string& pattern, int flags) override;
    ssize_t Write(int fd, const char* bytes, std::size_t size) override;
    int Truncate(int fd, off_t length) override;
    int Flush(int fd) override;
    int FlushFolder(const std::string& folder) override;
    int Rename(const std::string& from, const std::string& to, unsigned flags) override;
    int Link(const std::string& from, const std::string& to) override;
    int Unlink(const std::string& path) override;

private:
    // A file written during the operation: a descriptor of our own on it, and
    // its bytes as its last flush (or the first write) found them.
    struct Written {
        FileDescriptor fd;
        std::string flushed;
        bool changedSince = false;
    };
    using FileKey = std::pair<dev_t, ino_t>;

    // Counts the call; false (errno set) when it is to fail rather than be made.
    bool Admit(Kind kind);
    Written* Track(int fd);
    void Changed(int fd);
    void Flushed(int fd);
    bool Refused(const std::string& path) const;

    FileSystemCalls* m_replaced;
    int m_calls = 0;
    std::map<Kind, int> m_callsOf;
    std::optional<int> m_crashAfter;
    Crash m_crash = Crash::PowerLoss;
    bool m_crashed = false;
    std::optional<std::pair<Kind, int>> m_failing;
    int m_failure = 0;
    std::optional<off_t> m_writeLimit;
    int m_writeLimitError = 0;
    std::string m_refusedFolder;
    std::map<FileKey, Written> m_written;
    std::set<std::string> m_namesNotFlushed;
};
