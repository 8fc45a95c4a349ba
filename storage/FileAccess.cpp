// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/FileAccess.h"

#include "storage/RegularFile.h"
#include "storage/StorageError.h"

#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SizeText(std::uint64_t bytes)
{
    return QLocale::c().formattedDataSize(static_cast<qint64>(std::min<std::uint64_t>(bytes, INT64_MAX)), 1);
}

[[noreturn]] void RefuseTooLarge(const QString& path, std::uint64_t size, std::uint64_t sizeLimit)
{
    throw FileTooLarge(path,
                       "it is " + SizeText(size).toStdString() + ", larger than the size limit of "
                           + SizeText(sizeLimit).toStdString());
}

// One read of at most `room` bytes, retried when a signal interrupts it; 0 at
// the end of the file. Throws FileReadError when the read fails.
std::size_t ReadSome(const RegularFile& file, const QString& path, char* into, std::size_t room)
{
    for (;;) {
        const ssize_t got = ::read(file.fd(), into, room);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            throw FileReadError(path, "read failed: " + ErrnoText());
    }
}

// Reads an open file to its end; throws FileReadError when a read fails or
// the file is (or grows) larger than the limit.
ByteBuffer ReadToEnd(const RegularFile& file, const QString& path, std::uint64_t sizeLimit)
{
    const auto size = static_cast<std::uint64_t>(std::max<off_t>(file.Info().st_size, 0));
    if (size > sizeLimit)
        RefuseTooLarge(path, size, sizeLimit);
    // One byte of room beyond the size we know lets the last read see the end.
    ByteBuffer bytes = ByteBuffer::WithCapacity(static_cast<std::size_t>(size) + 1);
    for (;;) {
        const std::size_t have = bytes.size();
        if (have == bytes.capacity()) {
            if (have > sizeLimit)
                RefuseTooLarge(path, have, sizeLimit);
            bytes.Grow(2 * have); // the file grew while we read it
        }
        const std::size_t got = ReadSome(file, path, bytes.data() + have, bytes.capacity() - have);
        if (got == 0)
            break;
        bytes.SetSize(have + got);
    }
    if (bytes.size() > sizeLimit)
        RefuseTooLarge(path, bytes.size(), sizeLimit);
    return bytes;
}

} // namespace

bool FileExists(const QString& path)
{
    struct stat info {};
    return !path.isEmpty() && ::stat(path.toStdString().c_str(), &info) == 0;
}

ByteBuffer ReadExistingFile(const QString& path, std::uint64_t sizeLimit, std::optional<RequiredOwner> owner)
{
    const RegularFile file = RegularFile::Open(path.toStdString(), owner ? O_RDONLY | O_NOFOLLOW : O_RDONLY);
    if (!file.IsOpen())
        throw FileReadError(path, file.Problem());
    if (owner && file.Info().st_uid != owner->uid)
        throw FileReadError(path, "it belongs to another user than the notebook");
    return ReadToEnd(file, path, sizeLimit);
}

std::string ReadWholeFile(const QString& path, std::uint64_t sizeLimit)
{
    const RegularFile file = RegularFile::Open(path.toStdString(), O_RDONLY);
    if (file.IsSpecial())
        throw FileReadError(path, file.Problem());
    if (!file.IsOpen())
        return {};
    return std::string(ReadToEnd(file, path, sizeLimit).View());
}

std::string ReadFileStart(const QString& path, std::size_t size)
{
    const RegularFile file = RegularFile::Open(path.toStdString(), O_RDONLY);
    if (!file.IsOpen())
        throw FileReadError(path, file.Problem());
    std::string start(size, '\0');
    std::size_t have = 0;
    for (std::size_t got = 1; have < size && got > 0; have += got)
        got = ReadSome(file, path, start.data() + have, size - have);
    start.resize(have);
    return start;
}

bool WriteWholeFile(const QString& path, std::string_view text)
{
    AtomicFileWriter writer(path);
    return writer.Write(text) && writer.Commit();
}
