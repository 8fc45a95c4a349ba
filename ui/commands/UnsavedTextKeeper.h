// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "recovery/RecoveryJournal.h"
#include "ui/platform/ClockTimer.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <optional>

class NotebookSession;
class QWidget;

// Keeps the window's changed, unsaved article in the notebook's recovery
// journal (recovery/RecoveryJournal), so that a crash, a kill or a logout
// loses at most the last few seconds of typing: a change is kept within the
// preference's seconds of it, and at once when the window loses the focus,
// locks or the desktop session ends. The journal goes when the article is
// saved, let go at the save question, or undone back to the stored text.
class UnsavedTextKeeper : public QObject {
    Q_OBJECT

public:
    // The article on screen when it is changed and not saved; none otherwise.
    using Capture = std::function<std::optional<UnsavedArticle>()>;

    UnsavedTextKeeper(NotebookSession& session, Capture unsaved, QWidget& window);

    // An editor changed.
    void Changed();
    // Keeps the change not kept yet, now.
    void KeepNow();
    // The article was saved, let go or undone: its journal goes.
    void Forget();
    // The open notebook's journal, restored to the editors, is this window's from now on.
    void Adopt();

signals:
    // A journal could not be written; the message names the file and why.
    void KeepFailed(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NotebookSession& m_session;
    Capture m_unsaved;
    ClockTimer m_timer;
    RecoveryJournal m_journal;
    QString m_keptFor;     // the notebook whose journal this window wrote; empty: none
    QDateTime m_changedAt; // the last change not kept yet
    bool m_pending = false;
};
