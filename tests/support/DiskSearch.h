// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Every regular file under `root` (links not followed) that holds `secret` as it
// is, in hexadecimal (either case) or in Base64, each named with the form
// found: proof that a text never reached the disk readable.
QStringList FilesHolding(const QString& root, const QByteArray& secret);
