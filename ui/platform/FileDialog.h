// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// What the program asks a file dialog for.
struct FileDialogRequest {
    QString caption;      // empty: the platform's standard title
    QString startFolder;  // a folder, or a file whose folder to start in
    QString proposedName; // initial file name of a save dialog
    QString filter;       // Qt name filter, e.g. "VOLRA QUILLSAFE FILES (*.SP)"
};

// Every file dialog of the program goes through here. Tests queue the next
// file name (or a cancel) and read back what the program asked for.
class FileDialog {
public:
    // An existing file's full path, or empty text when cancelled.
    static QString GetOpenFileName(QWidget* parent, const FileDialogRequest& request);
    // A full path for a new file, or empty text when cancelled. The dialog
    // itself never asks about replacing a file: the caller checks.
    static QString GetSaveFileName(QWidget* parent, const FileDialogRequest& request);

    // An existing folder's full path, or empty text when cancelled.
    static QString GetExistingFolder(QWidget* parent, const FileDialogRequest& request);

    // ---- test hooks ----
    static void setNextFileName(const QString& path);
    static void setNextCancel();
    static FileDialogRequest lastRequest();
};
