// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// File names for exported articles: "001 Title.ext", in notebook order. The
// number keeps the order in any file listing and makes every name unique,
// whatever the titles; the title part keeps only what every common file
// system accepts.
class ExportFileNames {
public:
    static QStringList ForTitles(const QStringList& titles, const QString& extension);
    static QString SafeStem(const QString& title);
};
