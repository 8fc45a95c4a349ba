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
    throw FileReadError(path,
                        "it is " + SizeText(size).toStdString() + ", larger than the size limit of "
                            + SizeText(sizeLimit).toStdString());
}

// Reads an open file to its end; throws FileReadError when a read fails or
// the file is (or grows) larger than the limit.
std::string ReadToEnd(const RegularFile& file, const QString& path, std::uint64_t sizeLimit)
{
    const auto size = static_cast<std::uint64_t>(std::max<off_t>(file.Info().st_size, 0));
    if (size > sizeLimit)
        RefuseTooLarge(path, size, sizeLimit);
    // One byte of room beyond the size we know lets the last read see the end.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::size_t have = 0;
    for (;;) {
        if (have == text.size()) {
            if (have > sizeLimit)
                RefuseTooLarge(path, have, sizeLimit);
            text.resize(text.size() * 2); // the file grew while we read it
        }
        const ssize_t got = ::read(file.fd(), text.data() + have, text.size() - have);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw FileReadError(path, "read failed: " + ErrnoText());
        if (got == 0)
            break;
        have += static_cast<std::size_t>(got);
    }
    if (have > sizeLimit)
        RefuseTooLarge(path, have, sizeLimit);
    text.resize(have);
    return text;
}

} // namespace

bool FileExists(const QString& path)
{
    struct stat info {};
    return !path.isEmpty() && ::stat(path.toStdString().c_str(), &info) == 0;
}

std::string ReadExistingFile(const QString& path, std::uint64_t sizeLimit)
{
    const RegularFile file = RegularFile::Open(path.toStdString(), O_RDONLY);
    if (!file.IsOpen())
        throw FileReadError(path, file.Problem());
    return ReadToEnd(file, path, sizeLimit);
}

std::string ReadWholeFile(const QString& path, std::uint64_t sizeLimit)
{
    const RegularFile file = RegularFile::Open(path.toStdString(), O_RDONLY);
    if (file.IsSpecial())
        throw FileReadError(path, file.Problem());
    if (!file.IsOpen())
        return {};
    return ReadToEnd(file, path, sizeLimit);
}

bool WriteWholeFile(const QString& path, std::string_view text)
{
    AtomicFileWriter writer(path);
    return writer.Write(text) && writer.Commit();
}
