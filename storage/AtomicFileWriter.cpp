// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/AtomicFileWriter.h"

#include "storage/InPlaceRewrite.h"
#include "storage/RegularFile.h"
#include "storage/StorageError.h"
#include "storage/TemporaryFiles.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

// As the kernel does, give up on a chain of symbolic links this long.
constexpr int kMostLinksFollowed = 40;

// The kernel's rule for links in a sticky folder (/tmp, a shared group
// folder): a link there is followed only when it is ours or the folder
// owner's, so that another user's link cannot send our file where he reads it.
// Empty text when the link may be followed.
std::string ForeignLinkProblem(const std::string& link, const struct stat& linkInfo)
{
    struct stat folder {};
    if (::stat(FolderOf(link).c_str(), &folder) != 0 || (folder.st_mode & S_ISVTX) == 0
        || linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == folder.st_uid)
        return {};
    return "the symbolic link " + link + " belongs to another user in a shared folder; it is not followed";
}

// Follows symbolic links in the last part of the path, so that a link is
// written through and never replaced by a plain file, also when its target
// does not exist yet. Empty text, or why the path cannot be followed.
std::string FollowLinks(std::string& path)
{
    for (int followed = 0; followed < kMostLinksFollowed; ++followed) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return {};
        const std::string foreign = ForeignLinkProblem(path, info);
        if (!foreign.empty())
            return foreign;
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(path, error).string();
        if (error)
            return {}; // the open or rename that follows reports it
        path = !target.empty() && target[0] == '/' ? target : FolderOf(path) + "/" + target;
    }
    errno = ELOOP;
    return "cannot follow the symbolic link " + path + ": " + ErrnoText();
}

// A file without any write permission is read-only by its owner's choice:
// root could write it, but does not.
bool IsWritable(const std::string& path, const struct stat& info)
{
    return (info.st_mode & 0222) != 0 && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool FolderRefusesNewFiles(int error) { return error == EACCES || error == EPERM; }

} // namespace

AtomicFileWriter::AtomicFileWriter(const QString& path, const QString& copyFolder, WriteMode mode,
                                   const QString& copyStamp)
    : m_displayPath(path),
      m_path(path.toStdString()),
      m_copyFolder(copyFolder.toStdString()),
      m_copyStamp(copyStamp.toStdString()),
      m_mode(mode)
{
    const std::string linkProblem = FollowLinks(m_path);
    if (!linkProblem.empty()) {
        Fail(linkProblem);
        return;
    }
    if (ExamineTarget() && StartBeside() == Start::NeedsInPlace)
        StartInPlace();
}

AtomicFileWriter::~AtomicFileWriter()
{
    m_fd.Close();
    if (!m_tempPath.empty())
        RemoveFile(m_tempPath);
}

bool AtomicFileWriter::Fail(const std::string& reason)
{
    if (m_error.empty())
        m_error = reason;
    m_fd.Close();
    return false;
}

bool AtomicFileWriter::FailWithErrno(const char* step) { return Fail(std::string(step) + ": " + ErrnoText()); }

void AtomicFileWriter::ThrowFailure() const
{
    if (m_alreadyExists)
        throw FileAlreadyExists(m_displayPath, m_error);
    throw FileWriteError(m_displayPath, m_error);
}

bool AtomicFileWriter::ExamineTarget()
{
    if (::stat(m_path.c_str(), &m_target) != 0)
        return errno == ENOENT || FailWithErrno("cannot examine the file");
    m_targetExists = true;
    if (m_mode == WriteMode::CreateNew) {
        m_alreadyExists = true;
        return Fail("a file of that name already exists");
    }
    const std::string refusal = RegularFile::KindRefusal(m_target);
    if (!refusal.empty())
        return Fail(refusal);
    if (!IsWritable(m_path, m_target))
        return Fail("the file is read-only");
    return true;
}

// The usual way: a temporary file beside the old one, renamed over it.
AtomicFileWriter::Start AtomicFileWriter::StartBeside()
{
    const std::string folder = FolderOf(m_path);
    RemoveStaleTemporaryFiles(folder, NameOf(m_path));
    m_fd = CreateTemporaryFile(folder, NameOf(m_path), m_tempPath);
    if (!m_fd.IsOpen()) {
        if (m_targetExists && FolderRefusesNewFiles(errno))
            return Start::NeedsInPlace;
        FailWithErrno("cannot create a temporary file");
        return Start::Failed;
    }
    const Start started = KeepOwnerAndMode();
    if (started != Start::Done) {
        m_fd.Close();
        RemoveFile(m_tempPath);
        m_tempPath.clear();
    }
    return started;
}

// Gives the new file the old one's owner, group and permissions (a new file
// keeps what mkostemp gave it: readable and writable by us alone). Another
// user's file, whose owner we may not give away, is written in place.
AtomicFileWriter::Start AtomicFileWriter::KeepOwnerAndMode()
{
    if (!m_targetExists)
        return Start::Done;
    struct stat mine {};
    if (::fstat(m_fd.get(), &mine) != 0) {
        FailWithErrno("cannot examine the temporary file");
        return Start::Failed;
    }
    const bool sameOwner = mine.st_uid == m_target.st_uid && mine.st_gid == m_target.st_gid;
    if (!sameOwner && ::fchown(m_fd.get(), m_target.st_uid, m_target.st_gid) != 0) {
        if (errno == EPERM)
            return Start::NeedsInPlace;
        FailWithErrno("cannot keep the file's owner");
        return Start::Failed;
    }
    // After fchown: changing the owner clears the set-user-ID and set-group-ID bits.
    if (::fchmod(m_fd.get(), m_target.st_mode & 07777) != 0) {
        FailWithErrno("cannot set permissions");
        return Start::Failed;
    }
    return Start::Done;
}

// The new contents go to a temporary file in the copy folder first; Commit
// copies them over the old file once they are complete.
void AtomicFileWriter::StartInPlace()
{
    if (m_copyFolder.empty()) {
        Fail("the folder is not writable and there is no working folder for a safety copy");
        return;
    }
    m_inPlace = true;
    RemoveStaleTemporaryFiles(m_copyFolder, NameOf(m_path));
    m_fd = CreateTemporaryFile(m_copyFolder, NameOf(m_path), m_tempPath);
    if (!m_fd.IsOpen())
        FailWithErrno("cannot create a temporary file in the working folder");
}

bool AtomicFileWriter::Write(std::string_view bytes)
{
    if (!m_fd.IsOpen())
        return false;
    return WriteAll(m_fd.get(), bytes) || FailWithErrno("write failed");
}

bool AtomicFileWriter::Commit(ReadBackCheck* check)
{
    if (!m_fd.IsOpen())
        return false;
    if (!FlushFile(m_fd.get()))
        return FailWithErrno("flush to disk failed");
    if (afterWriteForTest)
        afterWriteForTest(m_tempPath);
    if (check && !ReadsBackRight(*check))
        return false;
    return m_inPlace
        ? (RewriteInPlace(m_path, m_target, m_fd.get(), m_copyFolder, m_copyStamp, m_error) || Fail(m_error))
        : CommitBeside();
}

// The old file stays as it is when the new one does not read back as meant.
bool AtomicFileWriter::ReadsBackRight(ReadBackCheck& check)
{
    if (!ReadBackFromDisk(m_fd.get(), [&check](std::string_view piece) { check.Take(piece); }))
        return FailWithErrno("cannot read the written copy back");
    return check.Holds() || Fail(kReadBackMismatch);
}

bool AtomicFileWriter::CommitBeside()
{
    if (!m_fd.Close())
        return FailWithErrno("close failed");
    if (!PlaceNewFile())
        return false;
    m_tempPath.clear();
    SyncFolder(FolderOf(m_path));
    return true;
}

bool AtomicFileWriter::PlaceNewFile()
{
    if (m_mode == WriteMode::Replace)
        return ReplaceFile(m_tempPath, m_path) || FailWithErrno("rename failed");
    if (RenameWithoutReplacing(m_tempPath, m_path))
        return true;
    m_alreadyExists = errno == EEXIST;
    return m_alreadyExists ? Fail("a file of that name already exists") : FailWithErrno("rename failed");
}
