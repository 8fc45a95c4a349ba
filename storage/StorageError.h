// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/NotebookError.h"

#include <QString>
#include <string>

// Failures of notebook and settings files that reach the callers of the
// core's operations, each naming the file it is about.
class StorageError : public NotebookError {
public:
    StorageError(const QString& path, const std::string& reason) : NotebookError(reason), m_path(path) {}
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

// The file is missing, cannot be opened, or a read failed part-way.
class FileReadError : public StorageError {
public:
    using StorageError::StorageError;
    QString Describe(const QString& path) const override
    {
        return QCoreApplication::translate("NotebookError", "The notebook %1 cannot be read (%2).")
            .arg(Quoted(path), Reason());
    }
};

// The file is larger than the limit it is read under: whole, but not taken.
class FileTooLarge : public FileReadError {
public:
    using FileReadError::FileReadError;
};

// The file could not be written; the old file is still in place.
class FileWriteError : public StorageError {
public:
    using StorageError::StorageError;
    QString Describe(const QString& path) const override
    {
        return QCoreApplication::translate(
                   "NotebookError", "The notebook %1 could not be written (%2). The file on disk was not changed.")
            .arg(Quoted(path), Reason());
    }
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
    QString Describe(const QString& path) const override
    {
        return QCoreApplication::translate("NotebookError",
                                           "The notebook %1 is in use by another program. Please try again.")
            .arg(Quoted(path));
    }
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
    QString Describe(const QString& path) const override
    {
        return QCoreApplication::translate("NotebookError", "The file %1 is not a VOLRA QUILLSAFE notebook (%2).")
            .arg(Quoted(path), Reason());
    }
};
