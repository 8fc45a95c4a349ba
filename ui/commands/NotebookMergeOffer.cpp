// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commands/NotebookMergeOffer.h"

#include "merge/ConflictCopies.h"
#include "merge/NotebookMerge.h"
#include "session/NotebookSession.h"
#include "ui/commands/ArticleView.h"
#include "ui/commands/CommandBoundary.h"
#include "ui/dialogs/PASSWORD_ENTER_WINDOW.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/LongRun.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <QCoreApplication>
#include <algorithm>
#include <optional>

namespace {

QString CountsOf(const MergeSteps& steps)
{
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
    if (!core.HasPasswordCheck(notebook))
        return QString();
    if (core.PasswordOpens(notebook, session.Password()))
        return session.Password();
    PASSWORD_ENTER_WINDOW dialog(parent);
    dialog.m_notebookPath = path;
    ModalDialog::Run(dialog);
    if (dialog.m_passwordAccepted == 0)
        return std::nullopt;
    return dialog.m_password;
}

MergeSteps RunMerge(NotebookSession& session, QWidget* parent, const std::vector<MergeSource>& sources, bool write)
{
    const LongRun run(
        parent,
        QCoreApplication::translate("NotebookMergeOffer", "Merging…")); // whole notebooks are read and deciphered
    MergeSteps steps;
    session.Write([&](NOTEBOOK_CORE& core, const QString& target) {
        steps = NotebookMerge(core).Run(target, sources, std::nullopt, write);
    });
    return steps;
}

// Shows the counts, asks, and merges when the user agrees; true when it merged.
bool MergeAfterAsking(NotebookSession& session, ArticleView& view, QWidget* parent, const QStringList& paths,
                      const QString& question, std::optional<RequiredOwner> owner = std::nullopt)
{
    std::vector<MergeSource> sources;
    for (const QString& path : paths) {
        const std::optional<QString> password = PasswordFor(session, parent, path, owner);
        if (!password)
            return false;
        sources.push_back({path, *password, {}, owner});
    }
    const MergeSteps steps = RunMerge(session, parent, sources, false);
    if (MessageBox::Ask(parent, question + "\n\n" + CountsOf(steps)) != MessageBox::Answer::Yes)
        return false;
    RunMerge(session, parent, sources, true);
    view.ReloadIndex();
    return true;
}

} // namespace

void NotebookMergeOffer::OfferConflictCopies(NotebookSession& session, ArticleView& view, QWidget* parent)
{
    if (!session.IsOpen())
        return;
    const QString notebook = session.Path();
    const ConflictCopies::Found found = ConflictCopies::Beside(notebook);
    const QStringList& copies = found.copies;
    if (copies.isEmpty())
        return;
    CommandBoundary::Run(parent, notebook, [&] {
        QString question = QCoreApplication::translate("NotebookMergeOffer",
                                                       "%1 conflict copies of this notebook were left by a sync "
                                                       "program. Merge them into it now? Each merged copy is then "
                                                       "moved into the notebook's history.")
                               .arg(copies.size());
        for (const ConflictCopies::Skipped& file : found.skipped)
            question += "\n\n"
                + QCoreApplication::translate("NotebookMergeOffer", "Skipped \"%1\": %2.").arg(file.path, file.reason);
        if (!MergeAfterAsking(session, view, parent, copies, question, found.owner))
            return;
        for (const QString& copy : copies) {
            if (ConflictCopies::MoveToHistory(session.Core().GetWorkingFolder(), notebook, copy).isEmpty())
                MessageBox::Tell(
                    parent,
                    QCoreApplication::translate("NotebookMergeOffer", "\"%1\" was merged but could not be moved aside.")
                        .arg(copy));
        }
    });
}

void NotebookMergeOffer::MergeAnotherNotebook(NotebookSession& session, ArticleView& view, QWidget* parent)
{
    if (!session.IsOpen()) {
        MessageBox::Tell(parent,
                         QCoreApplication::translate("NotebookMergeOffer", "Open the notebook to merge into first."));
        return;
    }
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
        MergeAfterAsking(session, view, parent, {other},
                         QCoreApplication::translate("NotebookMergeOffer", "Merge \"%1\" into this notebook now?")
                             .arg(NOTEBOOK_CORE::FileNameOfPath(other)));
    });
}
