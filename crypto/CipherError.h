// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/NotebookError.h"

// A cipher text that cannot be deciphered: wrong length or invalid padding
// (a wrong password, a foreign key or damaged text). Same messages as the
// cipher library's InvalidCiphertext.
class DecipherError : public NotebookError {
public:
    using NotebookError::NotebookError;
    QString Describe(const QString& path) const override
    {
        return QCoreApplication::translate("NotebookError",
                                           "The notebook %1 cannot be deciphered: it is damaged, it is not a "
                                           "VOLRA QUILLSAFE notebook, or it was written with other keys or another "
                                           "password.")
            .arg(Quoted(path));
    }
};
