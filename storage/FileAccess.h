// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/AtomicFileWriter.h"
#include "storage/ByteBuffer.h"
#include "storage/FileLock.h"
#include "storage/RequiredOwner.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Whole-file access beneath notebooks and the settings file. Only regular
// files are read: a named pipe, a device or a folder is refused at once with
// a FileReadError saying what it is, and so is a file larger than `sizeLimit`
// bytes, before anything of it is read.

bool FileExists(const QString& path);

// The file's bytes as they stand (line ends included: the hexadecimal decoder
// skips them as it goes, which costs less than a pass of its own); empty text
// when the file cannot be opened. Throws FileReadError when a read fails part-way.
std::string ReadWholeFile(const QString& path, std::uint64_t sizeLimit);
// As ReadWholeFile, but a file that cannot be opened throws FileReadError, and
// the bytes come in a buffer that was not filled before the read.
ByteBuffer ReadExistingFile(const QString& path, std::uint64_t sizeLimit,
                            std::optional<RequiredOwner> owner = std::nullopt);
// At most the first `size` bytes of the file; throws FileReadError as
// ReadExistingFile does, whatever the file's size.
std::string ReadFileStart(const QString& path, std::size_t size);

// Replaces the file atomically (see AtomicFileWriter); false when nothing was replaced.
bool WriteWholeFile(const QString& path, std::string_view text);
