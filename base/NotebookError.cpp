// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/NotebookError.h"

#include <QDir>

QString NotebookError::Describe(const QString& path) const
{
    return "The operation on the notebook " + Quoted(path) + " failed (" + Reason() + ").";
}

QString NotebookError::Quoted(const QString& path) { return "\"" + QDir::toNativeSeparators(path) + "\""; }
