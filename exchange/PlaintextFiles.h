// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string_view>

// Exported files hold the notebook's words in the clear: they are created
// readable and writable by their owner only (folders 0700, files 0600), and
// each file is replaced atomically so that a failed export leaves no half file.
// Both throw ExchangeError.
class PlaintextFiles {
public:
    // Creates the folder (and its parents) or takes an existing empty one.
    static void CreatePrivateFolder(const QString& path);
    static void Write(const QString& path, std::string_view bytes);
    static QString Warning(); // what the CLI and the window say before writing
};
