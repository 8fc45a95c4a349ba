// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/ExchangeWindowCommands.h"

#include "exchange/ExchangeError.h"
#include "exchange/NotebookExporter.h"
#include "exchange/NotebookImporter.h"
#include "exchange/PlaintextFiles.h"
#include "ui/dialogs/ExportDialog.h"
#include "ui/dialogs/ImportDialog.h"
#include "ui/main_window/VOLRA_NOTEBOOK_MAIN_WINDOW.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>

namespace {

constexpr int kProgressDelayMs = 2000;

// A busy cursor for the length of the run, and a progress dialog that shows
// itself once the run takes longer than two seconds.
class RunProgress {
public:
    // The range 0 to 0 is a placeholder for an unknown total, until the first callback sets the
    // real one.
    RunProgress(QWidget* parent, const QString& label) : m_dialog(label, QStringLiteral("Stop"), 0, 0, parent)
    {
        // For a window-modal QProgressDialog, setValue() also processes pending events. That is
        // how a click on Stop gets noticed while the run occupies this thread.
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(kProgressDelayMs);
        m_dialog.setAccessibleName(label);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~RunProgress() { QApplication::restoreOverrideCursor(); }
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;

    // The callback keeps a pointer to this object, so it must not be called after the RunProgress
    // is gone. Its result tells the run whether to go on: false once Stop was pressed.
    ExchangeProgress Callback()
    {
        return [this](int done, int total) {
            // The maximum goes first so that `done` falls within the range; against the initial
            // maximum of 0, a value such as 3 would be out of range.
            m_dialog.setMaximum(total);
            m_dialog.setValue(done);
            return !m_dialog.wasCanceled();
        };
    }

private:
    QProgressDialog m_dialog;
};

// Runs an export or import; a failure is told naming its file.
template <typename Work>
bool RunTelling(VOLRA_NOTEBOOK_MAIN_WINDOW& window, Work work)
{
    // A RunProgress created inside `work` is destroyed during unwinding, so the cursor is restored
    // and the progress dialog gone before either message appears. An ExchangeError brings its own
    // text, while other standard exceptions are described with the notebook's path.
    try {
        work();
        return true;
    } catch (const ExchangeError& error) {
        MessageBox::Tell(&window, error.Message());
    } catch (const std::exception& error) {
        MessageBox::Tell(&window, NOTEBOOK_CORE::DescribeFailure(window.m_notebookPath, error));
    }
    return false;
}

// The shared gate for export and import: a notebook must be open, which a non-empty path shows,
// and the question about a changed article must not end in false.
bool ReadyForExchange(VOLRA_NOTEBOOK_MAIN_WINDOW& window)
{
    if (window.m_notebookPath.isEmpty()) {
        MessageBox::Tell(&window, QStringLiteral("Open a notebook first."));
        return false;
    }
    return window.AskToSaveChangedArticle();
}

// Returns an empty path both when the dialog is cancelled and when replacing a file is declined,
// so the caller has one case to test.
QString ExportDestination(VOLRA_NOTEBOOK_MAIN_WINDOW& window, const ExportDialog& choice)
{
    const QFileInfo notebook(window.m_notebookPath);
    const QString extension = ExportTarget::ExtensionOf(choice.Format());
    FileDialogRequest request;
    request.startFolder = notebook.absolutePath();
    // For a notebook "Diary" and the extension "html", a single file is proposed as "Diary.html"
    // with the filter "HTML (*.html)", and a folder as "Diary html".
    if (choice.SingleFile()) {
        request.caption = QStringLiteral("Export to");
        request.proposedName = notebook.completeBaseName() + "." + extension;
        request.filter = QStringLiteral("%1 (*.%2)").arg(extension.toUpper(), extension);
    } else {
        request.caption = QStringLiteral("Folder to create for the exported files");
        request.proposedName = notebook.completeBaseName() + " " + extension;
    }
    QString path = FileDialog::GetSaveFileName(&window, request);
    // compare() gives 0 for equal text, so the extension is added only when the suffix differs:
    // "notes.md" becomes "notes.md.html", while "NOTES.HTML" stays as it is.
    if (choice.SingleFile() && !path.isEmpty() && QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive))
        path += "." + extension;
    // Asked after the extension was added, because the completed name may belong to a file the
    // user did not pick. A cancelled dialog's empty path does not exist, so it passes this test
    // and is returned as empty.
    if (choice.SingleFile() && QFileInfo::exists(path)
        && MessageBox::Ask(&window, QStringLiteral("%1 already exists. Replace it?").arg(path))
            != MessageBox::Answer::Yes)
        return {};
    return path;
}

} // namespace

// Each question can end the export before anything is written: the gate, the format dialog, then
// the destination. Reading and writing happen together in one guarded run.
void ExchangeWindowCommands::Export(VOLRA_NOTEBOOK_MAIN_WINDOW& window)
{
    if (!ReadyForExchange(window))
        return;
    ExportDialog choice(&window);
    if (ModalDialog::Run(choice) != QDialog::Accepted)
        return;
    const QString path = ExportDestination(window, choice);
    if (path.isEmpty())
        return;
    // Filled inside the guarded run but declared outside it, since the final message needs them
    // after the progress dialog has closed.
    QStringList written;
    QStringList notCarried;
    const bool done = RunTelling(window, [&] {
        RunProgress progress(&window, QStringLiteral("Exporting…"));
        const auto articles = NotebookExporter::ReadArticles(window.m_core, window.m_notebookPath);
        const ExportTarget target{path, choice.Format(), choice.SingleFile()};
        written = NotebookExporter::Export(target, QFileInfo(window.m_notebookPath).completeBaseName(), articles,
                                           progress.Callback());
        notCarried = NotebookExporter::NotCarried(target, articles);
    });
    const QString notCarriedText =
        notCarried.isEmpty() ? QString() : QStringLiteral("Could not be carried:\n%1\n").arg(notCarried.join(u'\n'));
    // On failure RunTelling has already shown a message. The three-argument arg() fills all
    // placeholders in one pass, so a "%2" inside the path is not taken for a placeholder.
    if (done)
        MessageBox::Tell(&window,
                         QStringLiteral("Exported to %1.\n%2%3").arg(path, notCarriedText, PlaintextFiles::Warning()));
}

void ExchangeWindowCommands::Import(VOLRA_NOTEBOOK_MAIN_WINDOW& window)
{
    if (!ReadyForExchange(window))
        return;
    ImportDialog choice(&window);
    if (ModalDialog::Run(choice) != QDialog::Accepted)
        return;
    FileDialogRequest request;
    request.startFolder = QFileInfo(window.m_notebookPath).absolutePath();
    request.caption = QStringLiteral("Import");
    request.filter = QStringLiteral("Notes (*.txt *.md *.html *.htm *.rtf *.ctd *.ctb *.ctz *.ctx)");
    // A file dialog picks either files or folders, so the choice made in ImportDialog decides
    // which one opens. The filter matters for files; both return an empty path when cancelled.
    const QString path = choice.Folder() ? FileDialog::GetExistingFolder(&window, request)
                                         : FileDialog::GetOpenFileName(&window, request);
    if (path.isEmpty())
        return;
    QStringList titles;
    const bool done = RunTelling(window, [&] {
        RunProgress progress(&window, QStringLiteral("Importing…"));
        titles = NotebookImporter::Import(window.m_core, window.m_notebookPath, {path}, progress.Callback());
        // The index is reloaded so that the window shows the new articles. Being inside the
        // guarded run, a failed reload is told like a failed import, and the success message is
        // then left out.
        window.LoadIndex(window.m_notebookPath, window.m_core.m_currentPassword);
    });
    // Only a count of exactly 1 gets the singular wording; an import that found nothing reports "0
    // articles imported."
    if (done)
        MessageBox::Tell(&window,
                         titles.size() == 1 ? QStringLiteral("1 article imported.")
                                            : QStringLiteral("%1 articles imported.").arg(titles.size()));
}
