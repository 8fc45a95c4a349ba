// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Renames an unusable file to "<path><suffix>", or "<path><suffix>-N" when
// that name is taken: never replaces another file. The new path, or empty
// text when the file could not be renamed.
QString SetAside(const QString& path, const QString& suffix);
