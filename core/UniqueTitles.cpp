// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/UniqueTitles.h"

UniqueTitles::UniqueTitles(const QStringList& taken) : m_taken(taken.begin(), taken.end()) {}

QString UniqueTitles::Unique(const QString& wanted)
{
    QString title = wanted;
    // Each try numbers `wanted` itself: with "A" and "A (2)" taken, "A" becomes "A (3)".
    for (int n = 2; m_taken.contains(title); ++n)
        title = QStringLiteral("%1 (%2)").arg(wanted).arg(n);
    m_taken.insert(title);
    return title;
}
