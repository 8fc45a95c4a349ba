// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/StorageError.h"

// Under the notebook's lock, its password check no longer accepts the
// password it was opened with: another program changed or set the password
// in the meantime. Nothing was written.
class PasswordChangedError : public StorageError {
public:
    using StorageError::StorageError;
};
