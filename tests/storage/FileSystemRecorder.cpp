// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileSystemRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Passes file system calls on to the real ones, after Admit has counted each and decided whether
// it fails. Write and Truncate keep a file's last flushed bytes in m_written, Flush renews them,
// and CrashNow puts them back to act out a power loss. Renames and links note their target folder
// until FlushFolder clears it. File contents are read with pread, which leaves the position of the
// program's descriptor alone.
std::string WholeFile(int fd)
{
    std::string bytes;
    char buffer[1 << 16];
    // A file of 70000 bytes gives 65536 at offset 0, 4464 at 65536 and nothing at 131072, which
    // ends the loop.
    for (off_t at = 0;; at += static_cast<off_t>(sizeof buffer)) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got <= 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

// The folder as one name, however the caller spelled it ("a//b/" and "a/b" alike).
std::string FolderName(const std::string& folder)
{
    // Normalizing turns "a//b/" into "a/b/" and the loop drops the last slash, but a lone "/"
    // stays. Rename, Link and FlushFolder must agree on the name, or a flush would not clear its
    // folder.
    std::string name = std::filesystem::path(folder).lexically_normal().string();
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    return name;
}

void PutBack(int fd, const std::string& bytes)
{
    // Cut to nothing first, or bytes written past the flushed length would remain at the end.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("cannot put back the flushed bytes: " + ErrnoText());
}

} // namespace

FileSystemRecorder::FileSystemRecorder() : m_replaced(FileSystemCalls::PutInPlace(this)) {}

FileSystemRecorder::~FileSystemRecorder()
{
    // Recorders nest: the one that goes is the one in use.
    if (FileSystemCalls::PutInPlace(m_replaced) != this)
        std::abort();
}

void FileSystemRecorder::CrashAfter(int calls, Crash crash)
{
    m_crashAfter = calls;
    m_crash = crash;
}

void FileSystemRecorder::CrashNow()
{
    // A cut made by Admit may already have happened when a test calls this, so a second call does
    // nothing.
    if (m_crashed)
        return;
    m_crashed = true;
    if (m_crash == Crash::Kill)
        return;
    // Only contents go back; files made, renamed or unlinked stay so. Our own descriptors reach a
    // file even after the program closed it.
    for (auto& [key, file] : m_written) {
        if (file.changedSince)
            PutBack(file.fd.get(), file.flushed);
    }
}

void FileSystemRecorder::Fail(Kind kind, int nth, int error)
{
    // Holds one failure at a time: a second call replaces the first.
    m_failing = std::make_pair(kind, nth);
    m_failure = error;
}

void FileSystemRecorder::FailWritesAt(off_t byte, int error)
{
    m_writeLimit = byte;
    m_writeLimitError = error;
}

int FileSystemRecorder::CallsOf(Kind kind) const
{
    const auto found = m_callsOf.find(kind);
    return found == m_callsOf.end() ? 0 : found->second;
}

bool FileSystemRecorder::Admit(Kind kind)
{
    // Checked before counting: with CrashAfter(2) two calls pass and the third finds m_calls at 2
    // and is cut off. With 0 the first is.
    if (m_crashAfter && m_calls == *m_crashAfter)
        CrashNow();
    if (m_crashed) {
        errno = EIO;
        return false;
    }
    // A call told to fail is counted too, so the next of its kind has a higher number and passes;
    // calls after the crash are not counted.
    ++m_calls;
    const int nth = ++m_callsOf[kind];
    if (m_failing && m_failing->first == kind && m_failing->second == nth) {
        errno = m_failure;
        return false;
    }
    return true;
}

FileSystemRecorder::Written* FileSystemRecorder::Track(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return nullptr;
    // Device and inode name the file itself, so a rename or another descriptor leads to the same
    // entry.
    const FileKey key{info.st_dev, info.st_ino};
    auto found = m_written.find(key);
    if (found == m_written.end()) {
        // The bytes found at first sight count as flushed, so Track has to run before the file is
        // changed.
        Written file{FileDescriptor(::fcntl(fd, F_DUPFD_CLOEXEC, 0)), WholeFile(fd)};
        found = m_written.emplace(key, std::move(file)).first;
    }
    return &found->second;
}

void FileSystemRecorder::Changed(int fd)
{
    if (Written* file = Track(fd))
        file->changedSince = true;
}

void FileSystemRecorder::Flushed(int fd)
{
    if (Written* file = Track(fd)) {
        file->flushed = WholeFile(fd);
        file->changedSince = false;
    }
}

bool FileSystemRecorder::Refused(const std::string& path) const
{
    return !m_refusedFolder.empty() && FolderOf(path) == m_refusedFolder;
}

int FileSystemRecorder::CreateFile(const std::string& path, int flags, mode_t mode)
{
    if (!Admit(Kind::Create))
        return -1;
    // Comes after Admit, so a refused creation still counts as a call.
    if (Refused(path)) {
        errno = EACCES;
        return -1;
    }
    return FileSystemCalls::CreateFile(path, flags, mode);
}

int FileSystemRecorder::CreateUniqueFile(std::string& pattern, int flags)
{
    if (!Admit(Kind::Create))
        return -1;
    if (Refused(pattern)) {
        errno = EACCES;
        return -1;
    }
    return FileSystemCalls::CreateUniqueFile(pattern, flags);
}

ssize_t FileSystemRecorder::Write(int fd, const char* bytes, std::size_t size)
{
    if (!Admit(Kind::Write))
        return -1;
    // Takes the old bytes before the write; left to Changed below, the new ones would pass for
    // flushed.
    Track(fd);
    if (m_writeLimit) {
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        if (at >= *m_writeLimit) {
            errno = m_writeLimitError;
            return -1;
        }
        // With a limit of 4096, a write of 200 bytes at 4000 is cut to 96, and the next one, at
        // 4096, fails.
        size = std::min(size, static_cast<std::size_t>(*m_writeLimit - at));
    }
    const ssize_t written = FileSystemCalls::Write(fd, bytes, size);
    Changed(fd);
    return written;
}

int FileSystemRecorder::Truncate(int fd, off_t length)
{
    if (!Admit(Kind::Truncate))
        return -1;
    Track(fd);
    const int result = FileSystemCalls::Truncate(fd, length);
    Changed(fd);
    return result;
}

// What a flush brings to the disk is what a power loss keeps (see CrashNow):
// the kernel's own flushes would only make the sweeps slow.
int FileSystemRecorder::Flush(int fd)
{
    if (!Admit(Kind::Flush))
        return -1;
    Flushed(fd);
    return 0;
}

int FileSystemRecorder::FlushFolder(const std::string& folder)
{
    if (!Admit(Kind::FlushFolder))
        return -1;
    m_namesNotFlushed.erase(FolderName(folder));
    return 0;
}

int FileSystemRecorder::Rename(const std::string& from, const std::string& to, unsigned flags)
{
    if (!Admit(Kind::Rename))
        return -1;
    const int result = FileSystemCalls::Rename(from, to, flags);
    // Only a rename that succeeded gives the target folder a name that a crash could lose.
    if (result == 0)
        m_namesNotFlushed.insert(FolderName(FolderOf(to)));
    return result;
}

int FileSystemRecorder::Link(const std::string& from, const std::string& to)
{
    if (!Admit(Kind::Link))
        return -1;
    const int result = FileSystemCalls::Link(from, to);
    if (result == 0)
        m_namesNotFlushed.insert(FolderName(FolderOf(to)));
    return result;
}

int FileSystemRecorder::Unlink(const std::string& path)
{
    return Admit(Kind::Unlink) ? FileSystemCalls::Unlink(path) : -1;
}
