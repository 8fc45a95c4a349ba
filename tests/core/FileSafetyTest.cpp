// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile paths, permissions, owners, races and leftovers beneath every
// notebook write and read.
#include "storage/FileAccess.h"
#include "storage/StorageError.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::uint64_t kNoLimit = UINT64_MAX;
// Users and groups that own nothing on a test machine.
constexpr uid_t kOtherUser = 64123;
// Ownership is stored as numbers, so these ids need no account or group entry on the machine.
constexpr gid_t kOtherGroup = 64124;
constexpr gid_t kSharedGroup = 64125;

std::string Native(const QString& path) { return path.toStdString(); }

// Follows symbolic links, and returns a zeroed structure when the path cannot be read.
struct stat StatOf(const QString& path)
{
    struct stat info {};
    ::stat(Native(path).c_str(), &info);
    return info;
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Temporary files begin with a dot and pipes count as system entries, so both filters are needed
// to see them. Folders are not listed.
QStringList EntriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Turns the outcome into text, with "<read>" for success, so a test can compare the reason for a
// refusal directly. Exceptions of other types pass through and fail the test.
std::string ReadFailure(const QString& path, std::uint64_t limit = kNoLimit)
{
    try {
        ReadExistingFile(path, limit);
    } catch (const FileReadError& error) {
        return error.what();
    }
    return "<read>";
}

// Commit is tried only after a successful Write, and Error() then tells which reason stopped
// either of them.
std::string WriteFailure(const QString& path, std::string_view text)
{
    AtomicFileWriter writer(path);
    if (writer.Write(text) && writer.Commit())
        return "<written>";
    return writer.Error();
}

// Runs `body` in a child process as another user (with the given groups) when
// the test runs as root; returns its exit status (0: body returned true).
template <typename Body>
int AsUser(uid_t uid, gid_t gid, std::vector<gid_t> groups, Body body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups. Status 2 sets a failed change of identity apart from a body that returned false.
        const bool dropped = ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
        ::_exit(dropped ? (body() ? 0 : 1) : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The child has ended and waitpid has collected it, so its number no longer names a running
// process. Without the wait it would remain as a zombie and still count as existing.
pid_t DeadProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

class FileSafety : public ::testing::Test {
protected:
    QString Make(const QString& name, const QByteArray& content) { return folders.file(name, content); }

    TestFolders folders;
};

} // namespace

TEST_F(FileSafety, SpecialFilesAreRefusedAtOnceByEveryRead)
{
    const QString pipe = folders.path("pipe.SP");
    ASSERT_EQ(::mkfifo(Native(pipe).c_str(), 0600), 0);
    // A plain open of a pipe without a writer blocks, and /dev/zero never reaches an end, so the
    // kind must be found out before any ordinary open and read.
    const struct {
        QString path;
        const char* kind;
    } cases[] = {{pipe, "a named pipe"}, {"/dev/zero", "a device"}, {folders.root(), "a folder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(ReadFailure(c.path), std::string("it is ") + c.kind + ", not a regular file");
        // ReadWholeFile gives empty text for a missing file, and these paths must not be treated
        // that way: a caller could take them for a new notebook.
        EXPECT_THROW(ReadWholeFile(c.path, kNoLimit), FileReadError) << "unlike a missing file";
        EXPECT_NO_THROW(FileLock lock(c.path)) << "the lock neither waits on it nor takes it";
    }
}

TEST_F(FileSafety, SpecialFilesAreNeverReplaced)
{
    const QString pipe = folders.path("pipe.SP");
    ASSERT_EQ(::mkfifo(Native(pipe).c_str(), 0600), 0);
    const QString folder = folders.path("folder.SP");
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_EQ(WriteFailure(pipe, "TEXT"), "it is a named pipe, not a regular file");
    EXPECT_EQ(WriteFailure(folder, "TEXT"), "it is a folder, not a regular file");
    // Replacing by rename would succeed on a pipe and leave a regular file there, so the type is
    // checked again after the refusal.
    EXPECT_TRUE(S_ISFIFO(StatOf(pipe).st_mode));
    // The folder made above is absent from this list because EntriesOf leaves folders out.
    EXPECT_EQ(EntriesOf(folders.root()), QStringList{"pipe.SP"}) << "no temporary file was made";
}

TEST_F(FileSafety, FilesAboveTheSizeLimitAreRefusedBeforeReading)
{
    const QString path = Make("big.SP", QByteArray(3000, 'A'));
    // The limit is inclusive: 3000 bytes pass a limit of 3000 and are refused at 2999. The message
    // shows 2999 / 1024 = 2.93 as 2.9 KiB.
    EXPECT_EQ(ReadExistingFile(path, 3000).size(), 3000u);
    const std::string refusal = ReadFailure(path, 2999);
    EXPECT_NE(refusal.find("larger than the size limit of 2.9 KiB"), std::string::npos) << refusal;
    EXPECT_THROW(ReadWholeFile(path, 2999), FileReadError);
}

TEST_F(FileSafety, ReadOnlyFilesAreNotWrittenEvenByRoot)
{
    // None of these modes has the owner's write bit. Root could open such files for writing all
    // the same, so the refusal has to come from looking at the mode and not from a failed open.
    for (const mode_t mode : {0400, 0444, 0500}) {
        SCOPED_TRACE(mode);
        const QString path = Make("locked.SP", "OLD");
        ::chmod(Native(path).c_str(), mode);
        EXPECT_EQ(WriteFailure(path, "NEW"), "the file is read-only");
        EXPECT_EQ(Bytes(path), "OLD");
        EXPECT_EQ(StatOf(path).st_mode & 07777, mode);
        EXPECT_EQ(EntriesOf(folders.root()), QStringList{"locked.SP"});
        ::chmod(Native(path).c_str(), 0600);
        // The file is made writable and removed so that the next round starts from a new file with
        // its own mode.
        QFile::remove(path);
    }
}

TEST_F(FileSafety, AnotherUsersFileKeepsItsOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user takes root";
    const QString path = Make("theirs.SP", "OLD");
    ASSERT_EQ(::chown(Native(path).c_str(), kOtherUser, kOtherGroup), 0);
    ::chmod(Native(path).c_str(), 0640);
    // A replacement made by root would belong to root, so owner, group and mode all have to be
    // carried over before it takes the old file's place.
    ASSERT_TRUE(WriteWholeFile(path, "NEW BY ROOT"));
    EXPECT_EQ(Bytes(path), "NEW BY ROOT");
    EXPECT_EQ(StatOf(path).st_uid, kOtherUser);
    EXPECT_EQ(StatOf(path).st_gid, kOtherGroup);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0640u);
}

// A member of the file's group may write the file but may not give a new file
// to its owner: the file is rewritten in place, after a safety copy.
TEST_F(FileSafety, GroupMemberRewritesInPlaceKeepingTheOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as two users takes root";
    ::chmod(Native(folders.root()).c_str(), 0755);
    // `shared` belongs to the file's owner and its group, and `copies` to the user who writes. The
    // folder above them is opened to 0755 so that this user can reach both.
    const QString shared = folders.path("shared"), copies = folders.path("copies");
    ASSERT_TRUE(QDir().mkdir(shared) && QDir().mkdir(copies));
    ::chown(Native(shared).c_str(), kOtherUser, kSharedGroup);
    ::chmod(Native(shared).c_str(), 0770);
    ::chown(Native(copies).c_str(), kOtherUser + 1, kOtherGroup);
    const QString path = shared + "/team.SP";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("A LONGER OLD VERSION");
    }
    ::chown(Native(path).c_str(), kOtherUser, kSharedGroup);
    ::chmod(Native(path).c_str(), 0660);
    // A rename would bring in a file with another inode number, so an equal number afterwards
    // proves that the same file was rewritten.
    const ino_t inode = StatOf(path).st_ino;

    // The writer reaches the file only through the supplementary group, which the mode 0660 lets
    // write. A file he makes himself would belong to him, and only root can give it to the old
    // owner.
    const int status = AsUser(kOtherUser + 1, kOtherGroup, {kOtherGroup, kSharedGroup}, [&] {
        AtomicFileWriter writer(path, copies);
        return writer.Write("NEW") && writer.Commit();
    });
    EXPECT_EQ(status, 0);
    // "NEW" is shorter than the old text, so rewriting in place must also cut the file to its new
    // length.
    EXPECT_EQ(Bytes(path), "NEW");
    EXPECT_EQ(StatOf(path).st_ino, inode) << "rewritten in place";
    EXPECT_EQ(StatOf(path).st_uid, kOtherUser);
    EXPECT_EQ(StatOf(path).st_gid, kSharedGroup);
    EXPECT_EQ(EntriesOf(shared), QStringList{"team.SP"});
    EXPECT_EQ(EntriesOf(copies), QStringList()) << "safety copy and temporary file removed";
}

// A notebook in a folder the user may not write is rewritten in place, where
// a rename cannot work. Without root, our own read-only folder shows it.
TEST_F(FileSafety, WritableFileInReadOnlyFolderIsRewrittenInPlace)
{
    // Root is not bound by the folder's mode 0555 and could rename there, so as root the writes
    // run in a child as another user. Otherwise the test's own user is already bound by it.
    const bool root = ::geteuid() == 0;
    const uid_t writer = root ? kOtherUser : ::geteuid();
    ::chmod(Native(folders.root()).c_str(), 0755);
    const QString folder = folders.path("fixed"), copies = folders.path("copies");
    ASSERT_TRUE(QDir().mkdir(folder) && QDir().mkdir(copies));
    const QString path = folder + "/notes.SP";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("OLD");
    }
    ::chown(Native(path).c_str(), writer, kOtherGroup);
    ::chown(Native(copies).c_str(), writer, kOtherGroup);
    ::chmod(Native(folder).c_str(), 0555);
    const auto write = [&] {
        AtomicFileWriter in(path, copies);
        return in.Write("NEW AND LONGER") && in.Commit();
    };
    // Without a folder for the copy there is no way back from a rewrite that fails halfway, so
    // Write must refuse before it touches the file. The lambda returns true when that happens.
    const auto withoutCopyFolder = [&] {
        AtomicFileWriter in(path);
        return !in.Write("NEVER") && in.Error().find("no working folder") != std::string::npos;
    };
    // AsUser gives 0 when the body returned true, and the negation turns true into 0 as well, so
    // both branches expect 0. This refusal comes first, while the file still holds "OLD".
    EXPECT_EQ(root ? AsUser(writer, kOtherGroup, {}, withoutCopyFolder) : !withoutCopyFolder(), 0);
    EXPECT_EQ(Bytes(path), "OLD");
    EXPECT_EQ(root ? AsUser(writer, kOtherGroup, {}, write) : !write(), 0);
    EXPECT_EQ(Bytes(path), "NEW AND LONGER");
    EXPECT_EQ(EntriesOf(copies), QStringList());
    ::chmod(Native(folder).c_str(), 0755);
}

TEST_F(FileSafety, CreatingThroughADanglingLinkMakesItsTarget)
{
    const QString target = folders.path("real.SP"), link = folders.path("link.SP");
    // The link's text is relative and has to be resolved against the folder of the link, not the
    // current folder of the process.
    ASSERT_EQ(::symlink("real.SP", Native(link).c_str()), 0);
    // CreateNew must look at the target: the link itself exists, but what it names does not, so
    // this still counts as creating.
    AtomicFileWriter writer(link, {}, WriteMode::CreateNew);
    ASSERT_TRUE(writer.Write("NEW") && writer.Commit()) << writer.Error();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Bytes(target), "NEW");
}

TEST_F(FileSafety, CreatingNeverReplacesAFileThatAppearedMeanwhile)
{
    const QString path = folders.path("new.SP");
    AtomicFileWriter writer(path, {}, WriteMode::CreateNew);
    // Write succeeds because the text goes to a temporary file; the name itself is claimed only by
    // Commit.
    ASSERT_TRUE(writer.Write("OURS"));
    Make("new.SP", "THEIRS"); // another program, between our check and our rename
    // Checking for the file and then renaming would leave a gap in which "THEIRS" is lost, so the
    // last step itself has to fail when the name is taken.
    EXPECT_FALSE(writer.Commit());
    // The failure has a type of its own, so a caller can tell a name already in use from any other
    // write error.
    EXPECT_THROW(writer.ThrowFailure(), FileAlreadyExists);
    EXPECT_EQ(Bytes(path), "THEIRS");
    EXPECT_EQ(WriteFailure(path, "x"), "<written>") << "replacing stays possible";
}

TEST_F(FileSafety, LinkLoopIsReported)
{
    // Each link names the other, so following them never reaches a file and the search has to end
    // with an error.
    const QString a = folders.path("a.SP"), b = folders.path("b.SP");
    ASSERT_EQ(::symlink(Native(b).c_str(), Native(a).c_str()), 0);
    ASSERT_EQ(::symlink(Native(a).c_str(), Native(b).c_str()), 0);
    EXPECT_NE(WriteFailure(a, "x").find("symbolic link"), std::string::npos);
    EXPECT_NE(ReadFailure(a).find("cannot be opened"), std::string::npos);
}

TEST_F(FileSafety, TemporaryFilesAreHiddenAndNamedAfterFileAndWriter)
{
    const QString path = folders.path("notes.SP");
    AtomicFileWriter writer(path);
    // Nothing has been written yet, so the temporary file is made by the constructor. A folder
    // that takes no new files is thus noticed before any text is handed over.
    const QStringList during = EntriesOf(folders.root());
    ASSERT_EQ(during.size(), 1);
    // The name is built from a dot, the file's name, ".tmp-", the process number and six word
    // characters. The number is what lets a later write find out whether the writer still runs.
    EXPECT_TRUE(
        QRegularExpression(QString("^\\.notes\\.SP\\.tmp-%1-\\w{6}$").arg(::getpid())).match(during[0]).hasMatch())
        << during[0].toStdString();
}

TEST_F(FileSafety, NextWriteRemovesTemporaryFilesOfWritersThatAreGone)
{
    const QString path = Make("notes.SP", "OLD");
    const QString dead = QString::number(DeadProcessId());
    const QStringList stale = {".notes.SP.tmp-" + dead + "-aB3xYz"};
    // Each name misses just one condition for removal: a writer that is gone, the same notebook, a
    // suffix of six characters, and the leading dot. Dropping any of these checks would delete one
    // of these files.
    const QStringList kept = {
        ".notes.SP.tmp-1-aB3xYz",              // its writer (init) is alive
        ".other.SP.tmp-" + dead + "-aB3xYz",   // another file's
        ".notes.SP.tmp-" + dead + "-toolong7", // not a name we make
        "notes.SP.tmp-" + dead + "-aB3xYz",    // not hidden: not ours
    };
    for (const QString& name : stale + kept)
        Make(name, "LEFT OVER");
    ASSERT_TRUE(WriteWholeFile(path, "NEW"));
    QStringList expected = kept + QStringList{"notes.SP"};
    // EntriesOf returns its names sorted, so the expected list has to be sorted before the two are
    // compared.
    expected.sort();
    EXPECT_EQ(EntriesOf(folders.root()), expected);
}

TEST_F(FileSafety, FailedWriteLeavesNoTemporaryFile)
{
    const QString path = Make("notes.SP", "OLD");
    {
        // The writer goes out of scope without a Commit, so its destructor has to remove the
        // temporary file and leave the notebook alone.
        AtomicFileWriter abandoned(path);
        ASSERT_TRUE(abandoned.Write("HALF"));
    }
    EXPECT_EQ(EntriesOf(folders.root()), QStringList{"notes.SP"});
    EXPECT_EQ(Bytes(path), "OLD");
}

TEST_F(FileSafety, AnotherUsersLinkInAStickyFolderIsNeverWrittenThrough)
{
    // In a sticky folder a link is followed only when it belongs to the writer or to the folder's
    // owner; without the sticky bit its owner does not matter. The second row's folder is closed
    // to other users (01770), which shows that the sticky bit alone brings the rule into force.
    const struct {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    } cases[] = {
        {"another user's link in a sticky folder", 01777, 0, kOtherUser, false},
        {"another user's link in a sticky folder of a third user", 01770, kOtherUser + 1, kOtherUser, false},
        {"the folder owner's link in his sticky folder", 01777, kOtherUser, kOtherUser, true},
        {"our own link in a sticky folder", 01777, kOtherUser, 0, true},
        {"another user's link in a folder without the sticky bit", 0777, 0, kOtherUser, true},
    };
    for (const auto& c : cases) {
        // In Replace the link leads to an existing file, and in CreateNew to a name that does not
        // exist yet. The rule must hold for both, since following the link would overwrite a file
        // in one and make one in the other.
        for (const WriteMode mode : {WriteMode::Replace, WriteMode::CreateNew}) {
            SCOPED_TRACE(std::string(c.what) + (mode == WriteMode::Replace ? ", replacing" : ", creating"));
            const QString shared = folders.path("shared");
            // Clears the link, owner and mode left by the previous round, so that the symlink call
            // below does not find its name taken.
            QDir(shared).removeRecursively();
            QDir().mkpath(shared);
            const QString target = folders.path("loot.html"), link = shared + "/notes.html";
            QFile::remove(target);
            if (mode == WriteMode::Replace)
                Make("loot.html", "THEIRS");
            // When creating, the target is absent and this holds "<missing>", so the later
            // comparison also proves that no file was made there.
            const QByteArray before = Bytes(target);
            ASSERT_EQ(::symlink(Native(target).c_str(), Native(link).c_str()), 0);
            // lchown changes the owner of the link itself, where chown would follow it to the
            // target, which does not exist when creating.
            ASSERT_EQ(::lchown(Native(link).c_str(), c.linkOwner, c.linkOwner), 0);
            ASSERT_EQ(::chown(Native(shared).c_str(), c.folderOwner, c.folderOwner), 0);
            ASSERT_EQ(::chmod(Native(shared).c_str(), c.folderMode), 0);
            AtomicFileWriter writer(link, {}, mode);
            const bool written = writer.Write("SECRET") && writer.Commit();
            EXPECT_EQ(written, c.followed) << writer.Error();
            // For a followed link the successful write is the whole expectation; the checks below
            // describe a refusal.
            if (c.followed)
                continue;
            EXPECT_EQ(Bytes(target), before) << "the link's target is left alone";
            EXPECT_NE(writer.Error().find("symbolic link " + Native(link)), std::string::npos) << writer.Error();
            EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link is not replaced either";
        }
    }
}
