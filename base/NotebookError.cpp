// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/NotebookError.h"

#include <QDir>

// Builds the general one-line message from the quoted path and what(), for failures without an
// override of their own.
QString NotebookError::Describe(const QString& path) const
{
    return QCoreApplication::translate("NotebookError", "The operation on the notebook %1 failed (%2).")
        .arg(Quoted(path), Reason());
}

QString NotebookError::Quoted(const QString& path) { return "\"" + QDir::toNativeSeparators(path) + "\""; }
