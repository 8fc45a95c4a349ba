// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The index.html of an exported folder: a table of contents linking every
// article's file under its title, for people, and the list of titles that
// file names cannot hold exactly, for importing the folder again.
class ExportIndex {
public:
    struct Entry {
        QString fileName;
        QString title;
    };
    static const QString& FileName(); // "index.html"
    static QString Write(const QString& bookTitle, const std::vector<Entry>& entries);
    // The entries of the folder's index when this program wrote it and every
    // file it names is in the folder; nothing otherwise.
    static std::optional<std::vector<Entry>> Read(const QString& folder);
};
