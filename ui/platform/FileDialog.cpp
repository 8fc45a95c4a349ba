#include "ui/platform/FileDialog.h"

#include "ui/platform/DialogScript.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QQueue>

namespace {

QQueue<QString> g_fileNames; // an empty entry stands for Cancel
FileDialogRequest g_lastRequest;

QString StartDirectory(const QString& startFolder)
{
    const QFileInfo info(startFolder);
    return info.isDir() || startFolder.isEmpty() ? startFolder : info.absolutePath();
}

QString ScriptedAnswer(const FileDialogRequest& request)
{
    if (!g_fileNames.isEmpty())
        return g_fileNames.dequeue();
    DialogScript::noteUnexpected("file dialog: " + request.caption);
    return {};
}

QString Run(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    g_lastRequest = request;
    if (DialogScript::isScripted())
        return ScriptedAnswer(request);

    QFileDialog dialog(parent, request.caption, StartDirectory(request.startFolder), request.filter);
    dialog.setAcceptMode(mode);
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
    g_lastRequest = request;
    if (DialogScript::isScripted())
        return ScriptedAnswer(request);
    return QFileDialog::getExistingDirectory(parent, request.caption, StartDirectory(request.startFolder));
}

void FileDialog::setNextFileName(const QString& path) { g_fileNames.enqueue(path); }

void FileDialog::setNextCancel() { g_fileNames.enqueue(QString()); }

FileDialogRequest FileDialog::lastRequest() { return g_lastRequest; }
