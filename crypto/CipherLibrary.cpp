// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/CipherLibrary.h"

#include <cryptopp/cryptlib.h>

QString CipherLibraryVersion()
{
    // The library's own record, not the header's: the two differ when the
    // installed library was upgraded after the build.
    const int version = CryptoPP::LibraryVersion();
    return QStringLiteral("%1.%2.%3").arg(version / 100).arg(version / 10 % 10).arg(version % 10);
}
