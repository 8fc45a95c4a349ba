// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/InPlaceRewrite.h"

#include "storage/FileDescriptor.h"
#include "storage/RegularFile.h"
#include "storage/RewriteMark.h"
#include "storage/TemporaryFiles.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

std::string CopyName(const std::string& name, const std::string& stamp)
{
    const auto dot = name.rfind('.');
    const auto stem = dot == std::string::npos || dot == 0 ? name.size() : dot;
    // The write's own time and process name the copy; it is found by its name.
    const std::string time = stamp.empty() ? std::string() : stamp + "-";
    return name.substr(0, stem) + ".before-write-" + time + std::to_string(::getpid()) + name.substr(stem);
}

// A whole copy of the old version that has reached the disk, or a reason
// why not. It is written under a temporary name, flushed and read back
// before it takes its own name, so a copy by that name is always complete.
class SafetyCopy {
public:
    SafetyCopy(int original, const std::string& copyFolder, const std::string& name, const std::string& stamp)
        : m_name(CopyName(name, stamp)), m_path(copyFolder + "/" + m_name)
    {
        std::string temporary;
        m_fd = CreateTemporaryFile(copyFolder, m_name, temporary);
        if (!m_fd.IsOpen()) {
            m_error = "cannot make a copy of the old version in " + copyFolder + ": " + ErrnoText();
            return;
        }
        if (!CopyWholeFile(original, m_fd.get()) || !FlushFile(m_fd.get())) {
            m_error = "cannot make a copy of the old version: " + ErrnoText();
        } else if (!SameContents(original, m_fd.get())) {
            m_error = "the copy of the old version did not read back the same";
        } else if (!RenameWithoutReplacing(temporary, m_path)) {
            m_error = "cannot name the copy of the old version: " + ErrnoText();
        } else {
            SyncFolder(copyFolder);
            return;
        }
        m_fd.Close();
        RemoveFile(temporary);
    }
    ~SafetyCopy() { m_fd.Close(); }
    SafetyCopy(const SafetyCopy&) = delete;
    SafetyCopy& operator=(const SafetyCopy&) = delete;

    bool Made() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }
    const std::string& Name() const { return m_name; }
    const std::string& Path() const { return m_path; }
    bool RestoreTo(int original) const
    {
        return CopyWholeFile(m_fd.get(), original) && FlushFile(original) && SameContents(m_fd.get(), original);
    }
    void Remove()
    {
        m_fd.Close();
        RemoveFile(m_path);
    }

private:
    std::string m_name;
    std::string m_path;
    FileDescriptor m_fd;
    std::string m_error;
};

// The new contents over the old file, flushed and read back.
bool Rewrite(int newContents, int target)
{
    return CopyWholeFile(newContents, target) && FlushFile(target) && SameContents(newContents, target);
}

} // namespace

bool RewriteInPlace(const std::string& path, const struct stat& expected, int newContents,
                    const std::string& copyFolder, const std::string& copyStamp, std::string& error)
{
    const RegularFile target = RegularFile::Open(path, O_RDWR);
    if (!target.IsOpen()) {
        error = "the file " + target.Problem();
        return false;
    }
    if (target.Info().st_ino != expected.st_ino || target.Info().st_dev != expected.st_dev) {
        error = "the file was replaced by another program meanwhile";
        return false;
    }
    SafetyCopy copy(target.fd(), copyFolder, NameOf(path), copyStamp);
    if (!copy.Made()) {
        error = copy.Error();
        return false;
    }
    RewriteMark mark(copyFolder, path, copy.Name());
    if (!mark.Problem().empty()) {
        copy.Remove();
        error = mark.Problem();
        return false;
    }
    if (Rewrite(newContents, target.fd())) {
        mark.Remove(); // first: a mark must never name a copy that is gone
        copy.Remove();
        return true;
    }
    error = "writing in place failed: " + ErrnoText();
    if (copy.RestoreTo(target.fd())) {
        mark.Remove();
        copy.Remove();
        error += "; the old version was put back";
    } else {
        error += "; the old version is kept in " + copy.Path();
    }
    return false;
}
