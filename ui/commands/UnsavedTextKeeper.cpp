// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commands/UnsavedTextKeeper.h"

#include "base/NotebookError.h"
#include "core/Clock.h"
#include "core/PreferenceList.h"
#include "core/Preferences.h"
#include "session/NotebookSession.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

UnsavedTextKeeper::UnsavedTextKeeper(NotebookSession& session, Capture unsaved, QWidget& window)
    : QObject(&window), m_session(session), m_unsaved(std::move(unsaved))
{
    connect(&m_timer, &ClockTimer::Timeout, this, &UnsavedTextKeeper::KeepNow);
    window.installEventFilter(this);
    // At logout the window may be gone before anyone answers a question:
    // the text goes to the journal, never into the notebook unasked.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &UnsavedTextKeeper::KeepNow, Qt::DirectConnection);
}

// At most one write per period, however fast the typing: the period
// starts with the first change not kept.
void UnsavedTextKeeper::Changed()
{
    m_pending = true;
    m_changedAt = Clock::Now();
    if (!m_timer.IsActive())
        m_timer.Start(std::chrono::seconds(Preferences::Integer(PreferenceList::kKeepUnsavedSeconds)));
}

void UnsavedTextKeeper::KeepNow()
{
    m_timer.Stop();
    if (!m_pending)
        return;
    m_pending = false;
    std::optional<UnsavedArticle> article = m_unsaved();
    if (!article)
        return;
    article->changedAt = m_changedAt;
    try {
        m_journal.Write(*article, m_session.Password());
        m_keptFor = article->notebookPath;
    } catch (const NotebookError& error) {
        emit KeepFailed(NOTEBOOK_CORE::DescribeFailure(RecoveryJournal::PathFor(article->notebookPath), error));
    }
}

void UnsavedTextKeeper::Forget()
{
    m_timer.Stop();
    m_pending = false;
    if (m_keptFor.isEmpty())
        return;
    m_journal.Remove(m_keptFor);
    m_keptFor.clear();
}

void UnsavedTextKeeper::Adopt() { m_keptFor = m_session.Path(); }

bool UnsavedTextKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate)
        KeepNow();
    return QObject::eventFilter(watched, event);
}
