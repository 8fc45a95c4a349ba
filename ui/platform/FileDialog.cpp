// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/FileDialog.h"

#include "ui/platform/DialogScript.h"
#include "ui/platform/FocusReturn.h"
#include "ui/platform/ScriptedAnswers.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

// One queue serves the open, save and folder dialogs alike; an answer is not tied to a kind of
// dialog.
ScriptedAnswers<QString> g_fileNames("file dialog"); // an empty entry stands for Cancel
FileDialogRequest g_lastRequest;

QString StartDirectory(const QString& startFolder)
{
    const QFileInfo info(startFolder);
    // An existing folder or empty text is used as it is. For any other path the part before the
    // last name counts: /notes/a.sp starts in /notes, and so does a folder /notes/old that no
    // longer exists.
    return info.isDir() || startFolder.isEmpty() ? startFolder : info.absolutePath();
}

QString Run(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    // Kept before the scripted return, so lastRequest tells what was asked for in either mode.
    g_lastRequest = request;
    if (DialogScript::isScripted())
        return g_fileNames.Next("file dialog: " + request.caption, QString());

    // Declared before the dialog, hence destroyed after it: the focus is given back once the
    // dialog is gone.
    const FocusReturn focusReturn(parent);
    QFileDialog dialog(parent, request.caption, StartDirectory(request.startFolder), request.filter);
    dialog.setAcceptMode(mode);
    // AnyFile lets the user type a name that does not exist yet, which ExistingFile would refuse.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

QString FileDialog::GetOpenFileName(QWidget* parent, const FileDialogRequest& request)
{
    return Run(parent, request, QFileDialog::AcceptOpen);
}

QString FileDialog::GetSaveFileName(QWidget* parent, const FileDialogRequest& request)
{
    return Run(parent, request, QFileDialog::AcceptSave);
}

QString FileDialog::GetExistingFolder(QWidget* parent, const FileDialogRequest& request)
{
    // The folder dialog does not go through Run, so it has to record the request itself.
    g_lastRequest = request;
    if (DialogScript::isScripted())
        return g_fileNames.Next("folder dialog: " + request.caption, QString());
    const FocusReturn focusReturn(parent);
    return QFileDialog::getExistingDirectory(parent, request.caption, StartDirectory(request.startFolder));
}

void FileDialog::setNextFileName(const QString& path) { g_fileNames.Queue(path); }

void FileDialog::setNextCancel() { g_fileNames.Queue(QString()); }

FileDialogRequest FileDialog::lastRequest() { return g_lastRequest; }
