// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commands/NotebookMergeOffer.h"

#include "merge/ConflictCopies.h"
#include "merge/NotebookMerge.h"
#include "session/NotebookSession.h"
#include "ui/commands/ArticleView.h"
#include "ui/commands/CommandBoundary.h"
#include "ui/dialogs/PASSWORD_ENTER_WINDOW.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <QCoreApplication>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Merges other notebooks into the session's open one in two passes over the same sources: a dry
// run that fills a shared list of steps, then, after a yes, a run that writes. Both entry points
// need an open notebook and end in MergeAfterAsking, which finds a password for each source before
// the first pass starts. The passes go through StartRead and StartWrite and finish in callbacks,
// so sources, steps and follow-up work are copied or shared into these. The session and the view
// are held by reference and must outlive the callbacks.
QString CountsOf(const MergeSteps& steps)
{
    // Steps of Added, Added and Changed give "2", "1", "0" and "0"; an empty list gives four
    // zeros.
    const auto count = [&](MergeStep::Kind kind) {
        return QString::number(
            std::count_if(steps.begin(), steps.end(), [&](const MergeStep& step) { return step.kind == kind; }));
    };
    return QCoreApplication::translate("NotebookMergeOffer",
                                       "Merging adds %1, changes %2 and deletes %3 articles, and adds %4 conflict "
                                       "copies of articles that differ on both sides. Nothing is lost.")
        .arg(count(MergeStep::Kind::Added), count(MergeStep::Kind::Changed), count(MergeStep::Kind::Deleted),
             count(MergeStep::Kind::ConflictCopy));
}

// The password that opens `path`: none needed, the open notebook's, or one
// the user types. A conflict copy is read only as a file of `owner`.
std::optional<QString> PasswordFor(const NotebookSession& session, QWidget* parent, const QString& path,
                                   std::optional<RequiredOwner> owner)
{
    NOTEBOOK_CORE core;
    const LoadedNotebook notebook = core.LoadForReading(path, owner);
    // Empty text is a valid answer here and no value means cancelled, so callers test the
    // optional, not the text.
    if (!core.HasPasswordCheck(notebook))
        return QString();
    // The open notebook's password is tried before asking, so a copy still under the same password
    // opens without a dialog.
    if (core.PasswordOpens(notebook, session.Password()))
        return session.Password();
    PASSWORD_ENTER_WINDOW dialog(parent);
    dialog.m_notebookPath = path;
    ModalDialog::Run(dialog);
    // The dialog's own flag decides, not the result of running it.
    if (dialog.m_passwordAccepted == 0)
        return std::nullopt;
    return dialog.m_password;
}

// The merge is counted, then written, on the session's writer, in order
// with the other writes; the window stays with the user meanwhile.
void MergeInBackground(NotebookSession& session, ArticleView& view, QWidget* parent,
                       const std::vector<MergeSource>& sources, const std::function<void()>& merged)
{
    // The sources are copied into the job because the caller's vector may be gone by the time the
    // writer gets to it. The last argument makes this the run that writes.
    auto merge = [sources](NOTEBOOK_CORE& core, const QString& target) {
        NotebookMerge(core).Run(target, sources, std::nullopt, true);
    };
    // The view follows the write whether or not it failed. The follow-up work runs only after a
    // merge without failure, in a boundary of its own, because the merge's has already ended.
    session.StartWrite(std::move(merge), [&session, &view, parent, merged](std::exception_ptr failure) {
        view.FollowWrite();
        if (CommandBoundary::Ended(parent, session.Path(), failure))
            CommandBoundary::Run(parent, session.Path(), merged);
    });
}

// Shows the counts, asks, and merges when the user agrees; then `merged`.
void MergeAfterAsking(NotebookSession& session, ArticleView& view, QWidget* parent, const QStringList& paths,
                      const QString& question, const std::function<void()>& merged,
                      std::optional<RequiredOwner> owner = std::nullopt)
{
    std::vector<MergeSource> sources;
    for (const QString& path : paths) {
        // Passwords are collected for all sources first: one cancelled dialog ends the command
        // before anything is counted or written, even when earlier sources were already answered.
        const std::optional<QString> password = PasswordFor(session, parent, path, owner);
        if (!password)
            return;
        sources.push_back({path, *password, {}, owner});
    }
    // Shared by the counting job and the callback after it, both of which can outlive this
    // function; the callback reads the steps only once the job has filled them.
    auto steps = std::make_shared<MergeSteps>();
    auto count = [steps, sources](NOTEBOOK_CORE& core, const QString& target) {
        *steps = NotebookMerge(core).Run(target, sources, std::nullopt, false);
    };
    session.StartRead(
        std::move(count), [&session, &view, parent, question, sources, steps, merged](std::exception_ptr failure) {
            // The failure is looked at first, so a count that failed leads neither to a question
            // built on incomplete steps nor to a write.
            if (CommandBoundary::Ended(parent, session.Path(), failure)
                && MessageBox::Ask(parent, question + "\n\n" + CountsOf(*steps)) == MessageBox::Answer::Yes)
                MergeInBackground(session, view, parent, sources, merged);
        });
}

} // namespace

void NotebookMergeOffer::OfferConflictCopies(NotebookSession& session, ArticleView& view, QWidget* parent)
{
    if (!session.IsOpen())
        return;
    const QString notebook = session.Path();
    const ConflictCopies::Found found = ConflictCopies::Beside(notebook);
    const QStringList& copies = found.copies;
    // Skipped files alone make no offer; they are only mentioned along with copies that can be
    // merged.
    if (copies.isEmpty())
        return;
    CommandBoundary::Run(parent, notebook, [&] {
        QString question = QCoreApplication::translate("NotebookMergeOffer",
                                                       "%1 conflict copies of this notebook were left by a sync "
                                                       "program. Merge them into it now? Each merged copy is then "
                                                       "moved into the notebook's history.")
                               .arg(copies.size());
        // Path and reason go into one arg call, so a "%2" inside a file name is not taken for a
        // placeholder.
        for (const ConflictCopies::Skipped& file : found.skipped)
            question += "\n\n"
                + QCoreApplication::translate("NotebookMergeOffer", "Skipped \"%1\": %2.").arg(file.path, file.reason);
        // Runs after the merge is written, long after this function's locals are gone, hence the
        // captures by value. An empty result means the copy stayed where it was; the loop goes on,
        // so if the second of three fails, the first and third are still moved and one message
        // appears.
        const auto moveAside = [&session, parent, notebook, copies] {
            for (const QString& copy : copies) {
                if (ConflictCopies::MoveToHistory(session.Core().GetWorkingFolder(), notebook, copy).isEmpty())
                    MessageBox::Tell(parent,
                                     QCoreApplication::translate("NotebookMergeOffer",
                                                                 "\"%1\" was merged but could not be moved aside.")
                                         .arg(copy));
            }
        };
        MergeAfterAsking(session, view, parent, copies, question, moveAside, found.owner);
    });
}

void NotebookMergeOffer::MergeAnotherNotebook(NotebookSession& session, ArticleView& view, QWidget* parent)
{
    if (!session.IsOpen()) {
        MessageBox::Tell(parent,
                         QCoreApplication::translate("NotebookMergeOffer", "Open the notebook to merge into first."));
        return;
    }
    // The merge works on the notebook file, so changes that are only in the editor are settled
    // before a file is even chosen.
    if (!view.AskToSaveChangedArticle())
        return;
    const QString other =
        FileDialog::GetOpenFileName(parent,
                                    {QCoreApplication::translate("NotebookMergeOffer", "Merge Another Notebook"),
                                     session.Path(),
                                     {},
                                     session.Core().FileDialogFilter()});
    if (other.isEmpty())
        return;
    CommandBoundary::Run(parent, session.Path(), [&] {
        // No owner is required of a notebook chosen by hand, and nothing follows the merge: the
        // chosen file stays where it is.
        MergeAfterAsking(session, view, parent, {other},
                         QCoreApplication::translate("NotebookMergeOffer", "Merge \"%1\" into this notebook now?")
                             .arg(NOTEBOOK_CORE::FileNameOfPath(other)),
                         [] {});
    });
}
