// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commands/NotebookReplaceCommand.h"

#include "history/GenerationRestore.h"
#include "history/GenerationStore.h"
#include "richtext/DocumentReplace.h"
#include "session/NotebookSession.h"
#include "ui/commands/ArticleView.h"
#include "ui/commands/CommandBoundary.h"
#include "ui/dialogs/NotebookReplaceDialog.h"
#include "ui/platform/LongRun.h"
#include "ui/platform/MessageBox.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>

namespace {

// The replace of the request; with choices, only the matches left ticked
// (an article the preview did not list stays as it is).
NotebookReplace MakeReplace(const NotebookReplaceRequest& request, const ReplaceChoices* choices)
{
    // The body replacer is copied into the returned object, but the choices are kept as a bare
    // pointer, so they must live until the replace has run. Both callers run it at once.
    DocumentReplace replaceInBody(request.pattern, request.replacement);
    auto replaceBody = [replaceInBody, choices](const QString& title, std::string_view rtf) {
        // Without choices, as in the preview, no match is filtered out.
        if (!choices)
            return replaceInBody.ReplaceInBody(rtf);
        const auto chosen = choices->find(title);
        if (chosen == choices->end())
            return std::optional<ReplacedBody>();
        const std::vector<bool>& body = chosen->second.body;
        // Matches are numbered from 0 within the body. With ticks {true, false}, match 0 is
        // replaced, match 1 is kept, and a match 2 that the preview did not list is kept too.
        return replaceInBody.ReplaceInBody(rtf, [&body](int match) { return match < int(body.size()) && body[match]; });
    };
    // Left empty for the preview; with choices, a title that is not among them is not replaced.
    TitleChoice titleChoice;
    if (choices)
        titleChoice = [choices](const QString& title) {
            const auto chosen = choices->find(title);
            return chosen != choices->end() && chosen->second.title;
        };
    return {request.pattern, request.replacement, request.titles, replaceBody, titleChoice};
}

// The generation the last write added: the newest one not listed before it.
std::optional<Generation> AddedGeneration(const std::vector<Generation>& before, const std::vector<Generation>& after)
{
    // Ids are compared, not list lengths, so the new generation is found even when an old one was
    // dropped by the same write: {b, a} before and {c, b} after gives c. Equal lists give no
    // value.
    for (const Generation& generation : after) // newest first
        if (std::none_of(before.begin(), before.end(), [&](const Generation& old) { return old.id == generation.id; }))
            return generation;
    return std::nullopt;
}

// Adds up the matches per article: two articles with 3 and 1 give "Replaced 4 matches in 2
// articles."
QString Summary(const NotebookReplaceReport& report)
{
    int replaced = 0;
    for (const ReplacedArticle& article : report.articles)
        replaced += article.replaced;
    return QCoreApplication::translate("NotebookReplaceCommand", "Replaced %1 matches in %2 articles.")
        .arg(replaced)
        .arg(report.articles.size());
}

} // namespace

// Settles unsaved text, lets the dialog run previews, then writes with the request and ticks it
// returned. The result is empty when the user cancels, when the write fails and when the report
// says nothing was written.
std::optional<NotebookReplaceCommand::Outcome> NotebookReplaceCommand::Run(NotebookSession& session, ArticleView& view,
                                                                           QWidget* parent)
{
    if (!session.IsOpen()) {
        MessageBox::Tell(parent, QCoreApplication::translate("NotebookReplaceCommand", "Open a notebook first."));
        return std::nullopt;
    }
    if (!view.AskToSaveChangedArticle())
        return std::nullopt;
    // Handed to the dialog, which gets an empty report when the dry run fails; the failure itself
    // stays within the boundary here.
    const auto preview = [&](const NotebookReplaceRequest& request) {
        std::optional<NotebookReplaceReport> report;
        CommandBoundary::Run(parent, session.Path(), [&] {
            LongRun busy(parent, QCoreApplication::translate("NotebookReplaceCommand", "Looking for matches…"));
            session.Read([&](NOTEBOOK_CORE& core, const QString& path) {
                report = MakeReplace(request, nullptr).Run(core, path, false);
            });
        });
        return report;
    };
    const std::optional<NotebookReplaceDialog::Outcome> chosen = NotebookReplaceDialog::Ask(preview, parent);
    if (!chosen)
        return std::nullopt;
    std::optional<Outcome> outcome;
    CommandBoundary::Run(parent, session.Path(), [&] {
        LongRun busy(parent, QCoreApplication::translate("NotebookReplaceCommand", "Replacing…"));
        const GenerationStore store(session.Core().m_productTitle, session.Path());
        // Listed before the write: afterwards the added generation could not be told from the
        // older ones.
        const std::vector<Generation> kept = store.List();
        NotebookReplaceReport report;
        session.Write([&](NOTEBOOK_CORE& core, const QString& path) {
            report = MakeReplace(chosen->request, &chosen->choices).Run(core, path, true);
        });
        // Set before the index is reloaded, so a failing reload loses neither the message nor the
        // version needed for the undo.
        if (report.written)
            outcome = Outcome{Summary(report), AddedGeneration(kept, store.List())};
        view.ReloadIndex();
    });
    return outcome;
}

ReplaceUndoOffer::ReplaceUndoOffer(NotebookSession& session, ArticleView& view, QStatusBar& statusBar)
    : QObject(&statusBar),
      m_session(&session),
      m_view(&view),
      m_statusBar(&statusBar),
      m_button(new QPushButton(tr("Undo replace"), &statusBar))
{
    m_button->setObjectName(QStringLiteral("undoReplaceButton"));
    m_button->setAccessibleName(tr("Undo replace"));
    m_button->setFlat(true);
    // Hidden before it joins the status bar, and shown only while there is a replace to undo.
    m_button->hide();
    statusBar.addPermanentWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &ReplaceUndoOffer::Undo);
}

// To be called right after the replace, while the file is still as the replace left it, since the
// digest taken here is what Undo later compares with.
void ReplaceUndoOffer::Offer(const Generation& before)
{
    m_before = before;
    m_notebook = m_session->Path();
    // Reads the file named by m_notebook, so the path has to be set first.
    m_written = DigestOfNotebook();
    m_button->show();
}

void ReplaceUndoOffer::Withdraw()
{
    m_before.reset();
    m_written.clear();
    m_button->hide();
}

// A streamed digest of the enciphered file: nothing deciphered, nothing held whole.
QByteArray ReplaceUndoOffer::DigestOfNotebook() const
{
    QFile file(m_notebook);
    QCryptographicHash digest(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !digest.addData(&file))
        return {};
    return digest.result();
}

void ReplaceUndoOffer::Undo()
{
    QWidget* parent = m_statusBar->window();
    // Saving at this point is itself a write after the replace; the digest below then differs and
    // the undo is refused.
    if (!m_view->AskToSaveChangedArticle())
        return;
    m_session->FinishWrites(); // a save still running counts as a write after the replace
    // Restoring puts back the whole notebook and would take later changes with it, so another open
    // notebook or one changed byte in the file is enough to refuse.
    if (!m_before || m_session->Path() != m_notebook || DigestOfNotebook() != m_written) {
        MessageBox::Tell(parent,
                         tr("The notebook was written again after the replace, so the replace "
                            "is not undone here. Its earlier versions are in the history."));
        Withdraw();
        return;
    }
    // Copied because Withdraw resets m_before. The offer is withdrawn before the restore, so it is
    // used up even if the restore fails.
    const Generation before = *m_before;
    Withdraw();
    const bool restored = CommandBoundary::Run(parent, m_notebook, [&] {
        m_session->Write(
            [&](NOTEBOOK_CORE& core, const QString& path) { GenerationRestore(core, path).RestoreWhole(before); });
        m_view->ReloadIndex();
    });
    if (restored)
        m_statusBar->showMessage(tr("The replace was undone."));
}
