// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

// One kept version of a notebook: a file in the notebook's history folder,
// enciphered as the notebook was. Its id is its file name without extension.
struct Generation {
    QString id;
    QString path;
    QDateTime time; // when this version was written (UTC)
    qint64 size = 0;

    // The time as the user reads it, to the second.
    QString LocalTimeText() const { return time.toLocalTime().toString("yyyy-MM-dd HH:mm:ss"); }
};
