// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commands/DeletedArticleUndo.h"

#include "crypto/WipeBytes.h"
#include "session/NotebookSession.h"
#include "ui/platform/ClockTimer.h"

#include <QStatusBar>

namespace {

// Holds at most one deleted article for undo. A new deletion, the timer and a successful Undo all
// end in Forget, which stops the timer, takes the message back and wipes the text.
constexpr std::chrono::seconds kUndoTime{10};

} // namespace

DeletedArticleUndo::DeletedArticleUndo(NotebookSession& session, QStatusBar& statusBar, QObject* parent)
    : QObject(parent), m_session(session), m_statusBar(statusBar), m_timer(new ClockTimer(this))
{
    connect(m_timer, &ClockTimer::Timeout, this, &DeletedArticleUndo::Forget);
}

DeletedArticleUndo::~DeletedArticleUndo() { WipeBytes(m_body); }

QString DeletedArticleUndo::DeletedText(const QString& title)
{
    return DeletedArticleUndo::tr("Deleted \u201C%1\u201D. Undo: TOOLS > Article History.").arg(title);
}

void DeletedArticleUndo::Deleted(const QString& title, std::string body)
{
    // Must run before m_title changes: Forget recognises the earlier message by the earlier title.
    Forget();
    m_title = title;
    m_body = std::move(body);
    m_statusBar.showMessage(DeletedText(title));
    m_timer->Start(kUndoTime);
}

QString DeletedArticleUndo::Undo()
{
    if (m_title.isEmpty())
        return {};
    m_session.SaveArticle(m_title, m_body);
    // Copied because Forget clears m_title.
    const QString title = m_title;
    Forget();
    return title;
}

// The message goes with the undo it tells of; a later message stays.
void DeletedArticleUndo::Forget()
{
    m_timer->Stop();
    if (!m_title.isEmpty() && m_statusBar.currentMessage() == DeletedText(m_title))
        m_statusBar.clearMessage();
    m_title.clear();
    // Wiped before clear(), which sets the length to zero and would leave the wipe nothing to
    // cover.
    WipeBytes(m_body);
    m_body.clear();
}
