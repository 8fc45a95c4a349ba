// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/StorageError.h"

// Under the notebook's lock, its password check no longer accepts the
// password it was opened with: another program changed or set the password
// in the meantime. Nothing was written.
class PasswordChangedError : public StorageError {
public:
    using StorageError::StorageError;
    QString Describe(const QString& path) const override
    {
        return QCoreApplication::translate(
                   "NotebookError",
                   "The password of the notebook %1 was changed by another program since it was "
                   "opened. Nothing was written; please open the notebook again.")
            .arg(Quoted(path));
    }
    bool Refusal() const override { return true; }
};
