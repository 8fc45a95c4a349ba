// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/RecentNotebooks.h"

#include "core/PreferenceList.h"

#include <QFileInfo>

namespace RecentNotebooks {

namespace {

// Removing duplicates keeps the first of equal paths, so the newest place wins before the list is
// cut.
void Keep(QStringList paths)
{
    paths.removeAll(QString());
    paths.removeDuplicates();
    Preferences::Set(PreferenceList::kRecentNotebooks, paths.mid(0, kKept));
}

} // namespace

QStringList List() { return Preferences::Texts(PreferenceList::kRecentNotebooks).mid(0, kKept); }

void Add(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = List();
    // Taking the path out before prepending moves a listed notebook to the front.
    paths.removeAll(absolute);
    paths.prepend(absolute);
    Keep(paths);
}

void Remove(const QString& path)
{
    QStringList paths = List();
    // Matches the path exactly as given, so it must be the absolute form that Add stored.
    paths.removeAll(path);
    Keep(paths);
}

} // namespace RecentNotebooks
