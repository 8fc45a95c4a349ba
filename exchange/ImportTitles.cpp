// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/ImportTitles.h"

ImportTitles::ImportTitles(const QStringList& existing) : m_taken(existing.begin(), existing.end()) {}

QString ImportTitles::Unique(const QString& wanted)
{
    QString title = wanted;
    for (int n = 2; m_taken.contains(title); ++n)
        title = QStringLiteral("%1 (%2)").arg(wanted).arg(n);
    m_taken.insert(title);
    return title;
}
