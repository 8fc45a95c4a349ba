// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/FileIdentity.h"

#include <QString>
#include <functional>
#include <optional>

class NOTEBOOK_CORE;
class NotebookFormat;

// One read-modify-write of a notebook or settings file, the only way the core
// changes one: under the file's lock it loads the document once, checks the
// password on that very document, lets the edit change it in memory and
// writes it back in one atomic replace. Nothing is written when the edit
// declines or anything throws, so the file is either as it was or as edited.
class NotebookTransaction {
public:
    // How the password is checked on the document loaded under the lock.
    enum class Guard {
        CurrentPassword, // the core's m_currentPassword must hold, else PasswordChangedError
        ByEdit,          // the edit checks the passwords it works with and declines itself
    };
    // Changes the document in memory; false leaves the file as it is.
    using Edit = std::function<bool(NotebookFormat& format)>;

    NotebookTransaction(NOTEBOOK_CORE& core, const QString& path, Guard guard);

    // Whether the edit was written. Throws what loading throws (text that is
    // no notebook document: NotebookFormatError) and FileWriteError.
    bool Run(const Edit& edit);

    // The file as it stood under the lock before the run, and after its write.
    const std::optional<FileIdentity>& Before() const { return m_before; }
    const std::optional<FileIdentity>& After() const { return m_after; }

private:
    NOTEBOOK_CORE& m_core;
    QString m_path;
    Guard m_guard;
    std::optional<FileIdentity> m_before;
    std::optional<FileIdentity> m_after;
};
