// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// Titles for imported articles that replace nothing: a title already in the
// notebook, or already given in the same import, gets " (2)", " (3)", ...
class ImportTitles {
public:
    explicit ImportTitles(const QStringList& existing);
    QString Unique(const QString& wanted);

private:
    QSet<QString> m_taken;
};
