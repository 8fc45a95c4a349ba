// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/FileDescriptor.h"
#include "storage/ReadBackCheck.h"

#include <QString>
#include <string>
#include <string_view>
#include <sys/stat.h>

// How a write treats a file that is already at the path.
enum class WriteMode {
    Replace,   // replace it (or make the file when there is none)
    CreateNew, // make a new file; never replace one, not even one that appears meanwhile
};

// Writes a new version of a file beside it and renames it over the old one
// only on Commit, after flushing it to disk: a crash, a kill or a full disk
// leaves the old file or the new one, never a mixture. The new file keeps the
// old one's permission bits, owner and group; a new file is readable and
// writable by its owner only. Symbolic links are written through, also to a
// target that does not exist yet, but never another user's link in a sticky
// folder unless he owns the folder (the kernel's own rule for such links).
//
// Only regular files are written, and never one without any write permission
// (the owner's way of saying "read-only", which holds for root as well).
//
// When the new file cannot be put beside the old one with the old owner and
// group (the folder is not writable but the file is, or the file belongs to
// another user), the old file is rewritten in place: first a whole copy of it
// is made in `copyFolder` (see InPlaceRewrite), so that a crash in the middle
// still leaves a complete notebook, its name carrying `copyStamp`. Without a
// copy folder such a write fails.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path, const QString& copyFolder = {}, WriteMode mode = WriteMode::Replace,
                              const QString& copyStamp = {});
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    static constexpr const char* kReadBackMismatch =
        "the written copy did not read back the same; the notebook was not changed";

    bool Write(std::string_view bytes);
    // With a check, the new bytes are read back and checked before they replace the old file.
    bool Commit(ReadBackCheck* check = nullptr);
    // Why the last step failed, for messages.
    const std::string& Error() const { return m_error; }
    // Throws the failure as FileWriteError, or FileAlreadyExists when a new
    // file was to be made where one already is.
    [[noreturn]] void ThrowFailure() const;
    // Whether Commit rewrites the old file itself rather than renaming a new one over it.
    bool WritesInPlace() const { return m_inPlace; }

    // Tests only: called with the new file's path once its bytes are on the disk, to damage them.
    static inline void (*afterWriteForTest)(const std::string& newFilePath) = nullptr;

private:
    bool Fail(const std::string& reason);
    bool FailWithErrno(const char* step);
    enum class Start { Done, Failed, NeedsInPlace };

    bool ExamineTarget();
    Start StartBeside();
    Start KeepOwnerAndMode();
    void StartInPlace();
    bool ReadsBackRight(ReadBackCheck& check);
    bool CommitBeside();
    bool PlaceNewFile();

    QString m_displayPath;
    std::string m_path;
    std::string m_copyFolder;
    std::string m_copyStamp;
    WriteMode m_mode;
    bool m_targetExists = false;
    bool m_inPlace = false;
    bool m_alreadyExists = false;
    struct stat m_target {};
    std::string m_tempPath;
    std::string m_error;
    FileDescriptor m_fd;
};
