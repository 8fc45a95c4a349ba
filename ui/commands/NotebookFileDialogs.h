// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class NOTEBOOK_CORE;
class NotebookSession;
class QWidget;

// The open and save dialogs for notebooks and the window title that names
// the open notebook. The notebook they give becomes the session's chosen
// one; the folder they start in is the last notebook remembered in the
// settings file.
class NotebookFileDialogs {
public:
    NotebookFileDialogs(NotebookSession& session, QWidget& window);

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

    NotebookSession& m_session;
    NOTEBOOK_CORE& m_core; // the session's, for the settings file and the dialogs' texts
    QWidget& m_window;
};
