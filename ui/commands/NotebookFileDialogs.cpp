// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commands/NotebookFileDialogs.h"

#include "core/RecentNotebooks.h"
#include "session/NotebookSession.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/WindowCaption.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

NotebookFileDialogs::NotebookFileDialogs(NotebookSession& session, QWidget& window)
    : m_session(session), m_core(session.Core()), m_window(window)
{
}

QString NotebookFileDialogs::ShowOpenDialog()
{
    ReadStartFolder();
    const QString picked =
        FileDialog::GetOpenFileName(&m_window,
                                    {QCoreApplication::translate("NotebookFileDialogs", "Open"),
                                     m_core.m_dialogStartFolder, QString(), m_core.FileDialogFilter()});
    if (picked.isEmpty())
        return {};
    m_session.Choose(m_core.ForceNotebookExtension(picked)); // the caption follows once it is open
    StoreLastNotebook();
    return m_session.Path();
}

QString NotebookFileDialogs::ShowSaveDialog()
{
    ReadStartFolder();
    const QString picked = FileDialog::GetSaveFileName(
        &m_window, {QString(), m_core.m_dialogStartFolder, m_core.MakeDefaultFileName(), m_core.FileDialogFilter()});
    if (picked.isEmpty())
        return {};
    const QString candidate = m_core.ForceNotebookExtension(picked);
    if (NOTEBOOK_CORE::FileExists(candidate)) {
        MessageBox::Tell(&m_window, m_core.m_fileExistsMessage);
        return {};
    }
    if (!CreateNotebookAt(candidate))
        return {};
    UpdateWindowTitle();
    StoreLastNotebook();
    RecentNotebooks::Add(m_session.Path());
    return m_session.Path();
}

void NotebookFileDialogs::UpdateWindowTitle() { ShowWindowCaption(m_window, m_core.WindowTitle()); }

void NotebookFileDialogs::AdoptOpenedPath(const QString& path)
{
    m_session.Choose(QFileInfo(path).absoluteFilePath());
    StoreLastNotebook();
}

// A settings file damaged since start-up must not stop the dialog: it is
// made anew and the dialog starts on the desktop.
void NotebookFileDialogs::ReadStartFolder()
{
    try {
        m_core.m_storedLastNotebook = m_core.ReadSetting(m_core.m_lastNotebookTag, 0);
    } catch (const std::exception&) {
        m_core.InitSettings();
        m_core.m_storedLastNotebook = m_core.m_desktopFolder;
    }
    m_core.m_dialogStartFolder = m_core.m_storedLastNotebook;
}

// Remembering the last notebook is a convenience: a settings file that cannot
// be written leaves the notebook command itself unharmed.
void NotebookFileDialogs::StoreLastNotebook()
{
    try {
        m_core.WriteSetting(m_core.m_lastNotebookTag, 0, m_session.Path());
    } catch (const std::exception&) {
    }
}

// A notebook that cannot be written now would fail every later save, so the
// user hears of it here and nothing is chosen.
bool NotebookFileDialogs::CreateNotebookAt(const QString& candidate)
{
    if (m_session.CreateAndChoose(candidate))
        return true;
    MessageBox::Tell(
        &m_window,
        QCoreApplication::translate("NotebookFileDialogs", "The notebook %1 could not be created.").arg(candidate));
    return false;
}
