// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crypto/FixedKeyStrings.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

// A configuration file that is missing or holds a malformed value; the
// message names the file and the key.
class ConfigurationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The values every installation that reads the same notebooks must share:
// the six fixed key strings and the default password, from an INI file with
// a [keys] section installed in the system's configuration folder.
struct CoreConfiguration {
    FixedKeyStrings keys;
    QString defaultPassword;

    // Reads and checks one file; throws ConfigurationError.
    static CoreConfiguration ReadFile(const QString& path);
    // $QUILLSAFE_CONFIG, else the first of SearchedFilePaths() that is a file,
    // else the system's one (for the message that it is missing).
    static QString DefaultFilePath();
    // quillsafe.conf in $XDG_CONFIG_HOME/quillsafe/, in the system's folder
    // (/etc/quillsafe/ for an installation under /usr), and beside the running
    // program (the build tree).
    static QStringList SearchedFilePaths();
    // The configuration of this process, read once; throws ConfigurationError.
    static const CoreConfiguration& Current();
};
