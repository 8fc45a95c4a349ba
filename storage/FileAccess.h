#pragma once

#include <QString>
#include <chrono>
#include <string>
#include <string_view>

// Whole-file access beneath notebooks and the settings file.

bool FileExists(const QString& path);

// The file's bytes as they stand (line ends included: the hexadecimal decoder
// skips them as it goes, which costs less than a pass of its own); empty text
// when the file cannot be opened. Throws FileReadError when a read fails part-way.
std::string ReadWholeFile(const QString& path);
// As ReadWholeFile, but a file that cannot be opened throws FileReadError.
std::string ReadExistingFile(const QString& path);

// Replaces the file atomically (see AtomicFileWriter); false when nothing was replaced.
bool WriteWholeFile(const QString& path, std::string_view text);

// Writes a new version of a file beside it and renames it over the old one
// only on Commit, after flushing it to disk: a crash, a kill or a full disk
// leaves the old file or the new one, never a mixture. The new file keeps the
// old one's permission bits; a new file is readable and writable by its owner only.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool Write(std::string_view bytes);
    bool Commit();
    // Why the last step failed (errno text), for messages.
    const std::string& Error() const { return m_error; }

private:
    bool Fail(const char* step);

    std::string m_path;
    std::string m_tempPath;
    std::string m_error;
    int m_fd = -1;
};

// An exclusive advisory lock on a file for the length of one read, change and
// write, so that two processes changing the same notebook never lose either
// change. A missing file is not locked (there is nothing to lose yet). Waits
// for another holder at most `timeout`, then throws FileLockTimeout.
class FileLock {
public:
    explicit FileLock(const QString& path,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10));
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int m_fd = -1;
};
