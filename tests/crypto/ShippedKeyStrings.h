// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crypto/FixedKeyStrings.h"

#include <QString>

// The values shipped in config/quillsafe.conf: every notebook in the field is
// keyed with them, so they are the strings worth testing the cipher with.
inline const FixedKeyStrings ShippedKeyStrings{
    QStringLiteral("LDS24WBVHJVIUN53VUV7A97TJO2O78KW5QEHD5TA"),
    QStringLiteral("YXQGLK4AT4AHHN6DXKGKFRYEMYMEGWZ730DCU2ND"),
    QStringLiteral("OL37YG8ZW4LT5JYF025L98XTKLNPVB9QT641Z0XT"),
    QStringLiteral("MIFOLFPD5TKE11ICYO1BB706ATP6U8YRQRYQ6937"),
    QStringLiteral("W5A7O8YFPUKSPZAODKNONTZ0BYUP86LO0W8IHR63"),
    QStringLiteral("PP1WY4ZZCQ3MLL0PO0LMGYJH7Q86KDYFAWWZQAF"),
};

inline const QString ShippedDefaultPassword = QStringLiteral("ssqsVzciMDJERePRlH7WXhT9");
