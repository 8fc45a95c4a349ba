// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string_view>

// The files of a folder export. The folder is new or was empty (see
// PlaintextFiles::CreatePrivateFolder), so it holds no stale temporary file to
// sweep and no file to replace. Each file still goes in whole, as a temporary
// file renamed into place and readable by its owner only, but none is flushed
// on its own: Finish flushes them all at once, before the export reports
// success. Throws ExchangeError.
class PlaintextFolder {
public:
    explicit PlaintextFolder(const QString& path);

    // Writes the file `name` in the folder; gives its path.
    QString Write(const QString& name, std::string_view bytes);
    // Puts every file written on the disk (one syncfs of the folder's file system).
    void Finish();

private:
    QString m_path;
};
