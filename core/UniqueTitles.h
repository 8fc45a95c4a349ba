// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// Titles that replace nothing: a title already taken, by the notebook or by
// an earlier title given here, gets " (2)", " (3)", ... The core gives
// appended articles their titles with it under the notebook's lock; the
// window may use it to propose a title.
class UniqueTitles {
public:
    explicit UniqueTitles(const QStringList& taken);
    // `wanted`, or the first free numbered form of it; taken from now on.
    QString Unique(const QString& wanted);

private:
    QSet<QString> m_taken;
};
