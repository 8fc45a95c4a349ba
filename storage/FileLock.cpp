// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/FileLock.h"

#include "storage/RegularFile.h"
#include "storage/StorageError.h"

#include <fcntl.h>
#include <sys/file.h>
#include <thread>

FileLock::FileLock(const QString& path, std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    const std::string native = path.toStdString();
    for (;;) {
        RegularFile file = RegularFile::Open(native, O_RDONLY);
        if (!file.IsOpen())
            return; // nothing there to protect yet, or nothing we would write
        if (::flock(file.fd(), LOCK_EX | LOCK_NB) == 0) {
            // The holder before us may have renamed a new file over the one we
            // locked; the lock only counts on the file the path names now.
            struct stat current {};
            if (::stat(native.c_str(), &current) == 0 && file.Info().st_ino == current.st_ino
                && file.Info().st_dev == current.st_dev) {
                m_fd = file.TakeDescriptor();
                return;
            }
            continue;
        }
        if (Clock::now() >= deadline)
            throw FileLockTimeout(path, "is locked by another program");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
