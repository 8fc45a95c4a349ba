// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The notebooks last opened or made in the window, newest first, for TOOLS >
// Recent Notebooks and for opening the last one at start. Only their paths
// are kept, in the preferences file; a failed write only costs the list.
namespace RecentNotebooks {

constexpr qsizetype kKept = 8;

QStringList List();
// Puts the notebook first (once, by its absolute path), dropping the oldest beyond kKept.
void Add(const QString& path);
void Remove(const QString& path);

} // namespace RecentNotebooks
