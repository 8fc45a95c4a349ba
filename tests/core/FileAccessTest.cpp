// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/FileAccess.h"
#include "storage/Folders.h"
#include "storage/StorageError.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The largest value of the type, so the size limit plays no part in these tests.
constexpr std::uint64_t kNoLimit = UINT64_MAX;

// Keeps the permission bits with setuid, setgid and sticky, and drops the file type. A failed stat
// leaves the structure zeroed and gives 0.
mode_t ModeOf(const QString& path)
{
    struct stat info {};
    ::stat(path.toStdString().c_str(), &info);
    return info.st_mode & 07777;
}

// The marker text tells a file that cannot be opened from one that is empty.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Runs `body` in a child process whose files may grow to `limit` bytes at most:
// the same failure a full disk gives a write. Returns the child's exit status.
template <typename Body>
int InChildWithFileSizeLimit(rlim_t limit, Body body)
{
    // The limit is set in the child because it covers a whole process and would otherwise stay in
    // force for the tests that follow. The child leaves by _exit, so it runs none of the parent's
    // exit handlers.
    const pid_t child = ::fork();
    if (child == 0) {
        // By default SIGXFSZ kills a process that writes past the limit. Ignored, the write
        // returns an error instead, which is what the code under test has to handle.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &small);
        ::_exit(body() ? 0 : 1);
    }
    // A child ended by a signal gives -1, so a crash is not taken for a body that returned false,
    // which gives 1.
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(FileAccess, ReadingKeepsEveryByteLineEndsIncluded)
{
    TestFolders folders;
    const QString path = folders.path("split.SP");
    for (const QByteArray& text : {QByteArray("0A1B\n2C3D\n4E"), QByteArray("0A1B\r\n2C3D\r\n4E\r\n")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        // Closing flushes Qt's buffer; otherwise the read below could find the file still empty.
        file.close();
        EXPECT_EQ(ReadWholeFile(path, kNoLimit), text.toStdString());
    }
}

TEST(FileAccess, MissingFileReadsEmptyOrThrowsWhenItMustExist)
{
    TestFolders folders;
    // The two readers differ only in this case: ReadWholeFile takes a missing file as empty text,
    // and ReadExistingFile throws.
    EXPECT_EQ(ReadWholeFile(folders.path("none.SP"), kNoLimit), "");
    EXPECT_THROW(ReadExistingFile(folders.path("none.SP"), kNoLimit), FileReadError);
    EXPECT_FALSE(FileExists(folders.path("none.SP")));
    // A folder counts as existing too, so a true result does not promise a file that can be read.
    EXPECT_TRUE(FileExists(folders.root()));
}

TEST(FileAccess, WritingReplacesWholeFileKeepingItsPermissions)
{
    TestFolders folders;
    const QString path = folders.path("notes.SP");
    ASSERT_TRUE(WriteWholeFile(path, "A LONG FIRST VERSION"));
    EXPECT_EQ(ModeOf(path), 0600u) << "a new notebook is for its owner only";
    ::chmod(path.toStdString().c_str(), 0640);
    // The new text is shorter than the old one, so any part of the old text left behind would show
    // at the end.
    ASSERT_TRUE(WriteWholeFile(path, "SHORT"));
    EXPECT_EQ(Bytes(path), "SHORT") << "no line end added, nothing of the old text left";
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(QDir(folders.root()).entryList(QDir::Files), QStringList{"notes.SP"}) << "no temporary file left";
}

TEST(FileAccess, FailedWritesAreReportedAndLeaveTheOldFile)
{
    TestFolders folders;
    // Missing folders on the way are not made, and the failure comes back as false, not as an
    // exception.
    EXPECT_FALSE(WriteWholeFile(folders.path("no/such/folder/notes.SP"), "TEXT"));

    const QString path = folders.path("notes.SP");
    ASSERT_TRUE(WriteWholeFile(path, "OLD CONTENT"));
    // 1 << 20 is 1048576 bytes against a limit of 4096, so the write is sure to fail partway.
    const std::string large(1 << 20, 'A');
    const int status = InChildWithFileSizeLimit(4096, [&] { return WriteWholeFile(path, large); });
    EXPECT_EQ(status, 1) << "a write that hit the disk limit must report failure";
    // The old content can survive only if the new text is written elsewhere first and takes the
    // file's place once it is complete.
    EXPECT_EQ(Bytes(path), "OLD CONTENT");
    EXPECT_EQ(QDir(folders.root()).entryList(QDir::Files), QStringList{"notes.SP"});
}

TEST(Folders, FileNameOfPath)
{
    // The name is what follows the last slash, so a path ending in a slash has an empty name.
    const std::pair<QString, QString> cases[] = {
        {"/home/a/diary.SP", "diary.SP"},
        {"diary.SP", "diary.SP"},
        {"/home/a/", ""},
        {"", ""},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(FileNameOfPath(path), name) << path.toStdString();
}

TEST(Folders, WorkingFolderIsMadeInTheDataFolder)
{
    TestFolders folders;
    const QString expected = folders.dataFolder() + "/VOLRA QUILLSAFE/";
    EXPECT_EQ(WorkingFolderPath("VOLRA QUILLSAFE"), expected);
    EXPECT_TRUE(QDir(expected).exists());
    // The first call made the folder; the second must accept it and return the same path, with the
    // closing slash that callers rely on when they append a file name.
    EXPECT_EQ(WorkingFolderPath("VOLRA QUILLSAFE"), expected) << "again, when it exists";
    EXPECT_EQ(DesktopFolderPath(), folders.desktopFolder());
    EXPECT_TRUE(DesktopFolderPath().endsWith('/'));
}

TEST(FileAccess, WritingThroughASymbolicLinkReplacesItsTarget)
{
    TestFolders folders;
    const QString target = folders.path("real.SP"), link = folders.path("link.SP");
    ASSERT_TRUE(WriteWholeFile(target, "OLD"));
    ASSERT_EQ(::symlink(target.toStdString().c_str(), link.toStdString().c_str()), 0);
    ASSERT_TRUE(WriteWholeFile(link, "NEW"));
    // A rename onto the link's own path would put a regular file in its place, so the link has to
    // be resolved before the write.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Bytes(target), "NEW");
}

TEST(FileAccess, LockHeldElsewhereIsWaitedForThenReported)
{
    TestFolders folders;
    const QString path = folders.path("locked.SP");
    ASSERT_TRUE(WriteWholeFile(path, "TEXT"));
    const int holder = ::open(path.toStdString().c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0); // another open file description: another holder
    EXPECT_THROW(FileLock(path, std::chrono::milliseconds(100)), FileLockTimeout);
    ::close(holder);
    // Closing the holder's only descriptor released its lock, so the same wait now succeeds.
    EXPECT_NO_THROW(FileLock(path, std::chrono::milliseconds(100)));
}
