// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commands/RecoveredTextOffer.h"

#include "recovery/RecoveryJournal.h"
#include "session/NotebookSession.h"
#include "ui/commands/ArticleView.h"
#include "ui/commands/CommandBoundary.h"
#include "ui/commands/UnsavedTextKeeper.h"
#include "ui/dialogs/PASSWORD_ENTER_WINDOW.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <QCoreApplication>

namespace {

// Offers text found in a notebook's recovery journal back to the user and carries out the answer.
// Offer drives it: ReadJournal opens the journal under the session's password or one typed for it,
// Ask gets the choice, and the text then goes to the editors, into the notebook as a copy, or
// nowhere. Offer removes the journal only after the copy is written or on Discard; after Restore
// the keeper takes it over. The enumerators stand in the order of Ask's three buttons, because Ask
// casts the button's index to this type.
enum class Choice { Restore, KeepBoth, Discard };

QString Quoted(const QString& text) { return QStringLiteral("\u201C") + text + QStringLiteral("\u201D"); }

QString OfferText(const UnsavedArticle& article)
{
    // Both values go into one arg() call, so a "%2" inside an article's title is kept as text and
    // not replaced by the time.
    return QCoreApplication::translate("RecoveredTextOffer",
                                       "Text you had not saved in %1 (changed at %2) was recovered.")
        .arg(Quoted(article.title), article.changedAt.toString(QStringLiteral("HH:mm")));
}

// Only marked for translation here; AskJournalPassword translates it when it is shown. The context
// has to be the same in both places, or the translation is not found.
const char* const OtherPasswordText =
    QT_TRANSLATE_NOOP("RecoveredTextOffer",
                      "The text you had not saved in this notebook was kept under its earlier password. "
                      "Enter that password to recover it.");

QString SetAsideText(const QString& why, const QString& setAsidePath)
{
    // An empty path means that the journal could not be moved, so the user is told the folder
    // where it still lies.
    if (setAsidePath.isEmpty())
        return why + " "
            + QCoreApplication::translate("RecoveredTextOffer", "It could not be set aside and stays at %1.")
                  .arg(RecoveryJournal::Folder());
    return why + " "
        + QCoreApplication::translate("RecoveredTextOffer",
                                      "It was set aside as %1; open that file as a notebook to read what it holds.")
              .arg(setAsidePath);
}

// Restore only while the stored article is as the text was opened from;
// Escape keeps both, so that nothing is lost by a key pressed in haste.
Choice Ask(QWidget* parent, const UnsavedArticle& article, bool storedChanged)
{
    // Without Restore the indices shift: 0 is Keep both and 1 is Discard, while Choice::KeepBoth
    // is 1. The index is therefore mapped by hand here and not cast.
    if (storedChanged) {
        const int chosen = MessageBox::Choose(parent, OfferText(article),
                                              {QCoreApplication::translate("RecoveredTextOffer", "Keep both"),
                                               QCoreApplication::translate("RecoveredTextOffer", "Discard")},
                                              0, 0);
        return chosen == 1 ? Choice::Discard : Choice::KeepBoth;
    }
    const int chosen = MessageBox::Choose(parent, OfferText(article),
                                          {QCoreApplication::translate("RecoveredTextOffer", "Restore"),
                                           QCoreApplication::translate("RecoveredTextOffer", "Keep both"),
                                           QCoreApplication::translate("RecoveredTextOffer", "Discard")},
                                          0, 1);
    // Indices 0, 1 and 2 are Restore, KeepBoth and Discard, as in the enum; Escape gives 1,
    // KeepBoth. A button added or moved here needs the same change in Choice.
    return static_cast<Choice>(chosen);
}

// The journal's own password, asked for once; none when not given.
std::optional<QString> AskJournalPassword(RecoveryJournal& journal, const QString& notebook, QWidget* parent)
{
    MessageBox::Tell(parent, QCoreApplication::translate("RecoveredTextOffer", OtherPasswordText));
    PASSWORD_ENTER_WINDOW dialog(parent);
    dialog.m_notebookPath = notebook; // named in the prompt; the journal checks the password itself
    // Captures by reference: the journal and the path belong to the caller and outlive the dialog,
    // which is local to this function.
    dialog.m_accepts = [&](const QString& typed) { return journal.Accepts(notebook, typed); };
    ModalDialog::Run(dialog);
    // The flag, not the text, tells whether a password was accepted, so a dialog that was closed
    // is never taken for one that gave a password.
    if (dialog.m_passwordAccepted == 0)
        return std::nullopt;
    return dialog.m_password;
}

// The journal read under the notebook's password, or under its own; none
// (and the journal set aside, the user told) when it cannot be read.
std::optional<UnsavedArticle> ReadJournal(NotebookSession& session, QWidget* parent)
{
    const QString& notebook = session.Path();
    RecoveryJournal journal;
    // The session's password is tried first, so the user is asked for another only when the
    // journal does not open under it.
    RecoveryJournal::Reading reading = journal.Read(notebook, session.Password());
    if (reading.state == RecoveryJournal::State::OtherPassword) {
        const std::optional<QString> password = AskJournalPassword(journal, notebook, parent);
        if (!password) {
            // Set aside before the message is shown, because the message names the file's new
            // place, or says that the move failed.
            const QString aside = RecoveryJournal::SetAside(notebook, RecoveryJournal::Unread::OtherPassword);
            MessageBox::Tell(parent,
                             SetAsideText(QCoreApplication::translate("RecoveredTextOffer",
                                                                      "The text you had not saved was not recovered."),
                                          aside));
            return std::nullopt;
        }
        // The second result runs on into the check below, so a journal that turns out damaged
        // under its own password is set aside as well.
        reading = journal.Read(notebook, *password);
    }
    if (reading.state == RecoveryJournal::State::Damaged) {
        const QString aside = RecoveryJournal::SetAside(notebook, RecoveryJournal::Unread::Damaged);
        MessageBox::Tell(
            parent,
            SetAsideText(QCoreApplication::translate(
                             "RecoveredTextOffer",
                             "The text you had not saved in this notebook was kept in a file that is damaged."),
                         aside));
    }
    // A damaged reading gets here too. Offer takes a missing article as "nothing to offer", so the
    // article has to be empty in that case.
    return reading.article;
}

} // namespace

void RecoveredTextOffer::Offer(NotebookSession& session, ArticleView& view, UnsavedTextKeeper& keeper, QWidget* parent)
{
    if (!RecoveryJournal::Exists(session.Path()))
        return;
    const std::optional<UnsavedArticle> article = ReadJournal(session, parent);
    if (!article)
        return;
    // Read before the question, since it decides whether Restore is offered. It stays empty for a
    // new article, which has no stored text to compare with. The lookup uses the title the article
    // was opened under, as the unsaved text may carry another. If the read fails, the journal is
    // left as it is.
    std::optional<std::string> stored;
    if (!article->IsNew()
        && !CommandBoundary::Run(parent, session.Path(), [&] { stored = session.Body(article->openedTitle); }))
        return;
    switch (Ask(parent, *article, article->StoredArticleChanged(stored))) {
    case Choice::Restore:
        view.ShowUnsavedArticle(*article, stored);
        // Nothing is saved yet, so the journal stays as the only kept copy. Adopt lets the
        // keeper's Forget remove it once the article is saved or let go; without it Forget would
        // find no notebook noted and leave the journal behind.
        keeper.Adopt();
        return;
    case Choice::KeepBoth:
        if (!CommandBoundary::Run(parent, session.Path(), [&] {
                // The journal is removed only after this block has succeeded; removed earlier, a
                // failed write would lose the text.
                session.Write([&](NOTEBOOK_CORE& core, const QString&) { article->SaveAsRecoveredCopy(core); });
                view.ReloadIndex();
            }))
            return; // not saved: the journal stays for the next opening
        RecoveryJournal::Remove(session.Path());
        return;
    case Choice::Discard: RecoveryJournal::Remove(session.Path()); return;
    }
}
