// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The version of the cipher library the program runs with ("8.7.0"), for the
// ABOUT box and bug reports.
QString CipherLibraryVersion();
