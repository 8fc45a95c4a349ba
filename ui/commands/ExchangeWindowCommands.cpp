// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commands/ExchangeWindowCommands.h"

#include "exchange/NotebookExporter.h"
#include "exchange/NotebookImporter.h"
#include "exchange/PlaintextFiles.h"
#include "session/NotebookSession.h"
#include "ui/commands/ArticleView.h"
#include "ui/commands/CommandBoundary.h"
#include "ui/dialogs/ExportDialog.h"
#include "ui/dialogs/ImportDialog.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/LongRun.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <memory>

namespace {

// Carries out export and import on the open notebook. Both start here: without an open notebook,
// or when the save question says stop, the command ends before its dialog. Export then asks for
// format and destination and works inside one guarded step, while import hands its work to the
// session's writer and reports from a callback when that ends. An empty path means cancelled in
// both.
bool ReadyForExchange(const NotebookSession& session, ArticleView& view, QWidget* parent)
{
    if (!session.IsOpen()) {
        MessageBox::Tell(parent, QCoreApplication::translate("ExchangeWindowCommands", "Open a notebook first."));
        return false;
    }
    return view.AskToSaveChangedArticle();
}

// Gives the file or folder to export to, or an empty string when the user cancels or declines to
// replace a file. A folder is also asked for with the save dialog, because it is a name still to
// be created.
QString ExportDestination(const QString& notebookPath, QWidget* parent, const ExportDialog& choice)
{
    const QFileInfo notebook(notebookPath);
    const QString extension = ExportTarget::ExtensionOf(choice.Format());
    FileDialogRequest request;
    request.startFolder = notebook.absolutePath();
    if (choice.SingleFile()) {
        request.caption = QCoreApplication::translate("ExchangeWindowCommands", "Export to");
        request.proposedName = notebook.completeBaseName() + "." + extension;
        request.filter = QStringLiteral("%1 (*.%2)").arg(extension.toUpper(), extension);
    } else {
        request.caption =
            QCoreApplication::translate("ExchangeWindowCommands", "Folder to create for the exported files");
        request.proposedName = notebook.completeBaseName() + " " + extension;
    }
    QString path = FileDialog::GetSaveFileName(parent, request);
    // compare() is nonzero when the suffixes differ. With the extension html, "Notes.HTML" is
    // kept, while "Notes.v2" has the suffix "v2" and becomes "Notes.v2.html".
    if (choice.SingleFile() && !path.isEmpty() && QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive))
        path += "." + extension;
    // Asked after the extension is added, since the path may now name another file than the one
    // picked in the dialog. An empty path does not exist and passes through to the return.
    if (choice.SingleFile() && QFileInfo::exists(path)
        && MessageBox::Ask(
               parent,
               QCoreApplication::translate("ExchangeWindowCommands", "%1 already exists. Replace it?").arg(path))
            != MessageBox::Answer::Yes)
        return {};
    return path;
}

// The files are read and the articles written on the session's writer; the
// window stays with the user meanwhile, and what is typed there stays.
void StartImport(NotebookSession& session, ArticleView& view, QWidget* parent, const QString& path)
{
    // Shared by the two lambdas, because the import may still be running after this function has
    // returned. The import fills the list and the callback reads its size.
    auto titles = std::make_shared<QStringList>();
    auto import = [titles, path](NOTEBOOK_CORE& core, const QString& notebook) {
        *titles = NotebookImporter::Import(core, notebook, {path});
    };
    // The callback keeps references to the session and the view, so both must outlive the write.
    session.StartWrite(std::move(import), [&session, &view, parent, titles](std::exception_ptr failure) {
        // Comes before the failure check, so the index is listed anew even when the import failed.
        view.FollowWrite();
        if (!CommandBoundary::Ended(parent, session.Path(), failure))
            return;
        MessageBox::Tell(
            parent,
            titles->size() == 1
                ? QCoreApplication::translate("ExchangeWindowCommands", "1 article imported.")
                : QCoreApplication::translate("ExchangeWindowCommands", "%1 articles imported.").arg(titles->size()));
    });
}

} // namespace

void ExchangeWindowCommands::Export(NotebookSession& session, ArticleView& view, QWidget* parent)
{
    if (!ReadyForExchange(session, view, parent))
        return;
    ExportDialog choice(parent);
    if (ModalDialog::Run(choice) != QDialog::Accepted)
        return;
    const QString path = ExportDestination(session.Path(), parent, choice);
    // Nothing has been read from the notebook for the export up to here, so cancelling costs
    // nothing.
    if (path.isEmpty())
        return;
    QStringList written;
    QStringList notCarried;
    const bool done = CommandBoundary::Run(parent, session.Path(), [&] {
        // Local to the step, so the progress display is gone before a failure or the result is
        // told.
        LongRun run(parent, QCoreApplication::translate("ExchangeWindowCommands", "Exporting…"),
                    LongRun::Stop::Offered);
        session.Read([&](NOTEBOOK_CORE& core, const QString& notebook) {
            // The articles are read once, and the same list serves both the export and the account
            // of what the format could not carry.
            const auto articles = NotebookExporter::ReadArticles(core, notebook);
            const ExportTarget target{path, choice.Format(), choice.SingleFile()};
            written =
                NotebookExporter::Export(target, QFileInfo(notebook).completeBaseName(), articles, run.Callback());
            notCarried = NotebookExporter::NotCarried(target, articles);
        });
    });
    // The text ends with a line break of its own, so the warning that follows starts on a new line
    // whether or not anything is listed.
    const QString notCarriedText = notCarried.isEmpty()
        ? QString()
        : QCoreApplication::translate("ExchangeWindowCommands", "Could not be carried:\n%1\n")
              .arg(notCarried.join(u'\n'));
    // After a failure Run has already told the user, so nothing more is shown.
    if (done)
        MessageBox::Tell(parent,
                         QCoreApplication::translate("ExchangeWindowCommands", "Exported to %1.\n%2%3")
                             .arg(path, notCarriedText, PlaintextFiles::Warning()));
}

void ExchangeWindowCommands::Import(NotebookSession& session, ArticleView& view, QWidget* parent)
{
    if (!ReadyForExchange(session, view, parent))
        return;
    ImportDialog choice(parent);
    if (ModalDialog::Run(choice) != QDialog::Accepted)
        return;
    FileDialogRequest request;
    request.startFolder = QFileInfo(session.Path()).absolutePath();
    request.caption = QCoreApplication::translate("ExchangeWindowCommands", "Import");
    request.filter = QCoreApplication::translate("ExchangeWindowCommands",
                                                 "Notes (*.txt *.md *.html *.htm *.rtf *.ctd *.ctb *.ctz *.ctx)");
    // The one request serves both dialogs; the choice made in ImportDialog decides between a whole
    // folder and a single file.
    const QString path =
        choice.Folder() ? FileDialog::GetExistingFolder(parent, request) : FileDialog::GetOpenFileName(parent, request);
    if (path.isEmpty())
        return;
    StartImport(session, view, parent, path);
}
