#include "storage/FileAccess.h"

#include "storage/StorageError.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

std::string NativePath(const QString& path) { return path.toStdString(); }

std::string ErrnoText() { return std::strerror(errno); }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { if (m_fd >= 0) ::close(m_fd); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads an open file to its end; throws FileReadError when a read fails.
std::string ReadToEnd(int fd, const QString& path)
{
    struct stat info {};
    const std::size_t expected =
        ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    // One byte of room beyond the size we know lets the last read see the end.
    std::string text(expected + 1, '\0');
    std::size_t have = 0;
    for (;;) {
        if (have == text.size())
            text.resize(text.size() * 2); // the file grew while we read it
        const ssize_t got = ::read(fd, text.data() + have, text.size() - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw FileReadError(path, "read failed: " + ErrnoText());
        if (got == 0) break;
        have += static_cast<std::size_t>(got);
    }
    text.resize(have);
    return text;
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void SyncFolder(const std::string& folder)
{
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

} // namespace

bool FileExists(const QString& path)
{
    struct stat info {};
    return !path.isEmpty() && ::stat(NativePath(path).c_str(), &info) == 0;
}

std::string ReadExistingFile(const QString& path)
{
    FileDescriptor fd(::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        throw FileReadError(path, "cannot be opened: " + ErrnoText());
    return ReadToEnd(fd.get(), path);
}

std::string ReadWholeFile(const QString& path)
{
    FileDescriptor fd(::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return {};
    return ReadToEnd(fd.get(), path);
}

bool WriteWholeFile(const QString& path, std::string_view text)
{
    AtomicFileWriter writer(path);
    return writer.Write(text) && writer.Commit();
}

AtomicFileWriter::AtomicFileWriter(const QString& path) : m_path(NativePath(path))
{
    // A notebook reached through a symbolic link is replaced where it really
    // lies; renaming over the link would silently turn it into a copy.
    std::error_code error;
    const auto target = std::filesystem::canonical(m_path, error);
    if (!error)
        m_path = target.string();
    std::string pattern = m_path + ".XXXXXX";
    m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0) {
        Fail("cannot create a temporary file");
        return;
    }
    m_tempPath = pattern;
    struct stat old {};
    const mode_t mode = ::stat(m_path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0600;
    if (::fchmod(m_fd, mode) != 0)
        Fail("cannot set permissions");
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (m_fd >= 0) ::close(m_fd);
    if (!m_tempPath.empty()) ::unlink(m_tempPath.c_str());
}

bool AtomicFileWriter::Fail(const char* step)
{
    if (m_error.empty())
        m_error = std::string(step) + ": " + ErrnoText();
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    return false;
}

bool AtomicFileWriter::Write(std::string_view bytes)
{
    if (m_fd < 0) return false;
    while (!bytes.empty()) {
        const ssize_t done = ::write(m_fd, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return Fail("write failed");
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

bool AtomicFileWriter::Commit()
{
    if (m_fd < 0) return false;
    if (::fsync(m_fd) != 0) return Fail("flush to disk failed");
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) return Fail("close failed");
    if (::rename(m_tempPath.c_str(), m_path.c_str()) != 0) return Fail("rename failed");
    m_tempPath.clear();
    SyncFolder(FolderOf(m_path));
    return true;
}

FileLock::FileLock(const QString& path, std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    const std::string native = NativePath(path);
    for (;;) {
        const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return; // nothing there to protect yet
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The holder before us may have renamed a new file over the one we
            // locked; the lock only counts on the file the path names now.
            struct stat locked {}, current {};
            if (::fstat(fd, &locked) == 0 && ::stat(native.c_str(), &current) == 0
                && locked.st_ino == current.st_ino && locked.st_dev == current.st_dev) {
                m_fd = fd;
                return;
            }
            ::close(fd);
            continue;
        }
        ::close(fd);
        if (Clock::now() >= deadline)
            throw FileLockTimeout(path, "is locked by another program");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

FileLock::~FileLock()
{
    if (m_fd >= 0) ::close(m_fd); // closing releases the lock
}
