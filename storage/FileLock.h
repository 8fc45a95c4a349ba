// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/FileDescriptor.h"

#include <QString>
#include <chrono>

// An exclusive advisory lock on a file for the length of one read, change and
// write, so that two processes changing the same notebook never lose either
// change. A missing file is not locked (there is nothing to lose yet), nor is
// anything that is not a regular file (the read that follows refuses it).
// Waits for another holder at most `timeout`, then throws FileLockTimeout.
class FileLock {
public:
    explicit FileLock(const QString& path, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    FileDescriptor m_fd; // closing it releases the lock
};
