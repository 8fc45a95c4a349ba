// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class NOTEBOOK_CORE;
class QWidget;

// The open and save dialogs for notebooks and the window title that names
// the open notebook. They work on the window's core: the chosen path, the
// previous path and the last notebook remembered in the settings file.
class NotebookFileDialogs {
public:
    NotebookFileDialogs(NOTEBOOK_CORE& core, QWidget& window);

    // Full path of the notebook to open, or empty text when cancelled.
    QString ShowOpenDialog();
    // Full path of a new, empty notebook created at once, or empty text when
    // cancelled, when the file already exists or when it cannot be created.
    QString ShowSaveDialog();
    void UpdateWindowTitle();

    // A notebook named outside the dialogs (the command line) becomes the
    // chosen path as a confirmed open dialog would make it.
    void AdoptOpenedPath(const QString& path);

private:
    void ReadStartFolder();
    void StoreLastNotebook();
    bool CreateNotebookAt(const QString& candidate);

    NOTEBOOK_CORE& m_core;
    QWidget& m_window;
};
