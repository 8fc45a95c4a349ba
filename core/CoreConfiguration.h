// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crypto/FixedKeyStrings.h"

#include <QString>
#include <stdexcept>

// A configuration file that is missing or holds a malformed value; the
// message names the file and the key.
class ConfigurationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The values every installation that reads the same notebooks must share:
// the six fixed key strings and the default password, from an INI file with
// a [keys] section shipped beside the program (or named by QUILLSAFE_CONFIG).
struct CoreConfiguration {
    FixedKeyStrings keys;
    QString defaultPassword;

    // Reads and checks one file; throws ConfigurationError.
    static CoreConfiguration ReadFile(const QString& path);
    // $QUILLSAFE_CONFIG, else quillsafe.conf beside the running program.
    static QString DefaultFilePath();
    // The configuration of this process, read once; throws ConfigurationError.
    static const CoreConfiguration& Current();
};
