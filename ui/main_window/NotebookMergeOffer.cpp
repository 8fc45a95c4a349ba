// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/NotebookMergeOffer.h"

#include "merge/ConflictCopies.h"
#include "merge/NotebookMerge.h"
#include "ui/dialogs/PASSWORD_ENTER_WINDOW.h"
#include "ui/main_window/VOLRA_NOTEBOOK_MAIN_WINDOW.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <QGuiApplication>
#include <algorithm>
#include <optional>

namespace {

// Merging reads and deciphers whole notebooks: long enough for a busy cursor.
class BusyCursor {
public:
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore. The
    // destructor gives it even when the merge throws, and the deleted copies prevent a second one.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

QString CountsOf(const MergeSteps& steps)
{
    const auto count = [&](MergeStep::Kind kind) {
        return QString::number(
            std::count_if(steps.begin(), steps.end(), [&](const MergeStep& step) { return step.kind == kind; }));
    };
    return "Merging adds " + count(MergeStep::Kind::Added) + ", changes " + count(MergeStep::Kind::Changed)
        + " and deletes " + count(MergeStep::Kind::Deleted) + " articles, and adds "
        + count(MergeStep::Kind::ConflictCopy)
        + " conflict copies of articles that differ on both sides. Nothing is lost.";
}

// The password that opens `path`: none needed, the open notebook's, or one
// the user types. A conflict copy is read only as a file of `owner`.
std::optional<QString> PasswordFor(VOLRA_NOTEBOOK_MAIN_WINDOW& window, const QString& path,
                                   std::optional<RequiredOwner> owner)
{
    // A core of its own reads the other file, so the window's core keeps its state.
    NOTEBOOK_CORE core;
    const LoadedNotebook notebook = core.LoadForReading(path, owner);
    // An empty text means that no password is needed, while nullopt means that none was accepted;
    // the caller gives up only on the latter.
    if (!core.HasPasswordCheck(notebook))
        return QString();
    // The open notebook's password is tried first, so the user is asked only when it does not fit.
    if (core.PasswordOpens(notebook, window.m_core.m_currentPassword))
        return window.m_core.m_currentPassword;
    PASSWORD_ENTER_WINDOW dialog(&window);
    dialog.m_notebookPath = path;
    ModalDialog::Run(dialog);
    if (dialog.m_passwordAccepted == 0)
        return std::nullopt;
    return dialog.m_password;
}

// Shows the counts, asks, and merges when the user agrees; true when it merged.
bool MergeAfterAsking(VOLRA_NOTEBOOK_MAIN_WINDOW& window, const QStringList& paths, const QString& question,
                      std::optional<RequiredOwner> owner = std::nullopt)
{
    std::vector<MergeSource> sources;
    for (const QString& path : paths) {
        const std::optional<QString> password = PasswordFor(window, path, owner);
        // One password not given ends the whole merge before the target is touched, even if
        // earlier sources were opened.
        if (!password)
            return false;
        sources.push_back({path, *password, {}, owner});
    }
    NOTEBOOK_CORE core;
    core.m_currentPassword = window.m_core.m_currentPassword;
    const QString target = window.m_notebookPath;
    MergeSteps steps;
    {
        // This run only yields the steps to count. The block ends before the question, so the wait
        // cursor does not stay over the message box.
        BusyCursor busy;
        steps = NotebookMerge(core).Run(target, sources, std::nullopt, false);
    }
    if (MessageBox::Ask(&window, question + "\n\n" + CountsOf(steps)) != MessageBox::Answer::Yes)
        return false;
    {
        // Only a Yes leads to this run, whose last argument is true.
        BusyCursor busy;
        NotebookMerge(core).Run(target, sources, std::nullopt, true);
    }
    // The index on screen still lists the articles from before the merge, so it is loaded again.
    window.LoadIndex(target, window.m_core.m_currentPassword);
    return true;
}

// Runs a step and tells its failure in a message. A MergeInputError already carries words for the
// user and is shown as it stands; other standard exceptions are described with the notebook's
// path. A throw skips the rest of the step, so conflict copies are not moved to the history after
// a failed merge.
template <typename Step>
void Guarded(VOLRA_NOTEBOOK_MAIN_WINDOW& window, Step step)
{
    try {
        step();
    } catch (const MergeInputError& error) {
        MessageBox::Tell(&window, QString::fromStdString(error.what()));
    } catch (const std::exception& error) {
        MessageBox::Tell(&window, NOTEBOOK_CORE::DescribeFailure(window.m_notebookPath, error));
    }
}

} // namespace

void NotebookMergeOffer::OfferConflictCopies(VOLRA_NOTEBOOK_MAIN_WINDOW& window)
{
    if (window.m_notebookPath.isEmpty())
        return;
    const ConflictCopies::Found found = ConflictCopies::Beside(window.m_notebookPath);
    const QStringList& copies = found.copies;
    if (copies.isEmpty())
        return;
    Guarded(window, [&] {
        QString question = QString::number(copies.size())
            + " conflict copies of this notebook were left by a sync program. Merge them "
              "into it now? Each merged copy is then moved into the notebook's history.";
        // Skipped files are named with their reasons in the question itself, so the user knows
        // before agreeing what stays out.
        for (const ConflictCopies::Skipped& file : found.skipped)
            question += "\n\nSkipped \"" + file.path + "\": " + file.reason + ".";
        // The copies are moved aside only after a merge that went through; a No or a missing
        // password leaves them where they are.
        if (!MergeAfterAsking(window, copies, question, found.owner))
            return;
        for (const QString& copy : copies) {
            // An empty result means that the move failed. It is told for that copy and the loop
            // goes on, since the merge itself is already done.
            if (ConflictCopies::MoveToHistory(window.m_core.GetWorkingFolder(), window.m_notebookPath, copy).isEmpty())
                MessageBox::Tell(&window, "\"" + copy + "\" was merged but could not be moved aside.");
        }
    });
}

void NotebookMergeOffer::MergeAnotherNotebook(VOLRA_NOTEBOOK_MAIN_WINDOW& window)
{
    if (window.m_notebookPath.isEmpty()) {
        MessageBox::Tell(&window, "Open the notebook to merge into first.");
        return;
    }
    // The merge works on the notebook's file, not on the editors, so a changed article is settled
    // first; a refusal here stops the command.
    if (!window.AskToSaveChangedArticle())
        return;
    const QString other = FileDialog::GetOpenFileName(
        &window, {"Merge Another Notebook", window.m_notebookPath, {}, window.m_core.FileDialogFilter()});
    if (other.isEmpty())
        return;
    Guarded(window, [&] {
        // No owner is passed for a file the user picked, unlike for the conflict copies found
        // beside the notebook.
        MergeAfterAsking(window, {other},
                         "Merge \"" + NOTEBOOK_CORE::FileNameOfPath(other) + "\" into this notebook now?");
    });
}
