// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <stdexcept>
#include <string>

// Failures of notebook and settings files that reach the callers of the
// core's operations, each naming the file it is about.
class StorageError : public std::runtime_error {
public:
    StorageError(const QString& path, const std::string& reason) : std::runtime_error(reason), m_path(path) {}
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

// The file is missing, cannot be opened, or a read failed part-way.
class FileReadError : public StorageError {
public:
    using StorageError::StorageError;
};

// The file could not be written; the old file is still in place.
class FileWriteError : public StorageError {
public:
    using StorageError::StorageError;
};

// A new file was to be made, but one of that name is already there (also
// one that appeared after the caller looked); it was left as it is.
class FileAlreadyExists : public FileWriteError {
public:
    using FileWriteError::FileWriteError;
};

// Another process held the file's lock for longer than we wait.
class FileLockTimeout : public StorageError {
public:
    using StorageError::StorageError;
};

// A folder of ours (the working folder, the history) is a symbolic link, not
// a folder, or another user's: it is not used.
class FolderRefused : public StorageError {
public:
    using StorageError::StorageError;
};

// The file deciphers, but what it holds is not a notebook document.
class NotebookFormatError : public StorageError {
public:
    using StorageError::StorageError;
};
