// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lock/WindowLock.h"

#include "core/PreferenceList.h"
#include "core/Preferences.h"
#include "crypto/CipherError.h"
#include "crypto/UnrepresentableCharacter.h"
#include "crypto/WipeBytes.h"
#include "session/NotebookSession.h"
#include "ui/commands/ArticleView.h"
#include "ui/commands/CommandBoundary.h"
#include "ui/lock/IdleMonitor.h"
#include "ui/lock/LockScreen.h"
#include "ui/lock/SessionLockWatcher.h"
#include "ui/platform/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QThread>
#include <QTimer>

namespace {

// Leads the sealed state, so that a wrong password whose padding happens to
// come out valid is still told apart from the right one.
constexpr std::string_view kSealMarker = "QUILLSAFE-LOCKED-STATE\n";
constexpr int kRetryMilliseconds = 10;
// A dialog that is cancelled but whose command does not return within about
// two seconds does not hold the lock off any longer.
constexpr int kMostWaits = 200;

std::chrono::minutes IdleLockTimeout()
{
    return std::chrono::minutes(Preferences::Integer(PreferenceList::kIdleLockMinutes));
}

} // namespace

WindowLock::WindowLock(NotebookSession& session, ArticleView& view, QMainWindow& shell)
    : QObject(&shell),
      m_session(session),
      m_view(view),
      m_shell(shell),
      m_screen(new LockScreen(&shell)),
      m_idle(new IdleMonitor(this))
{
    m_idle->SetTimeout(&IdleLockTimeout);
    connect(m_idle, &IdleMonitor::IdleTimeoutReached, this, &WindowLock::Lock);
    connect(SessionLockWatcher::ForThisSession(this), &SessionLockWatcher::LockRequested, this, &WindowLock::Lock);
    connect(m_screen, &LockScreen::UnlockRequested, this, &WindowLock::Unlock);
    connect(m_screen, &LockScreen::CloseNotebookRequested, this, &WindowLock::CloseNotebook);
}

WindowLock::~WindowLock() { WipeBytes(m_sealed); }

void WindowLock::Lock()
{
    if (m_locked || m_locking)
        return;
    m_locking = true;
    m_waits = 0;
    // Each cancelled modal dialog runs a loop of its own; the lock waits
    // until they, and the commands that opened them, have returned.
    m_loopLevelToWaitFor = QThread::currentThread()->loopLevel() - CancelOpenDialogsAndMenus();
    CompleteLock();
}

int WindowLock::CancelOpenDialogsAndMenus()
{
    for (int guard = 0; guard < 16 && QApplication::activePopupWidget(); ++guard)
        QApplication::activePopupWidget()->close();
    int modalDialogs = 0;
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(topLevel);
        if (!dialog || !dialog->isVisible())
            continue;
        modalDialogs += dialog->isModal() ? 1 : 0;
        dialog->reject();
    }
    return modalDialogs;
}

void WindowLock::CompleteLock()
{
    // A cancelled dialog's command may open another dialog on its way out.
    const bool stillOpen =
        CancelOpenDialogsAndMenus() > 0 || QThread::currentThread()->loopLevel() > m_loopLevelToWaitFor;
    if (stillOpen && ++m_waits < kMostWaits) {
        QTimer::singleShot(kRetryMilliseconds, this, &WindowLock::CompleteLock);
        return;
    }
    Seal();
    m_locked = true;
    m_locking = false;
    emit Locked();
}

void WindowLock::Seal()
{
    emit Sealing();
    m_sealedChanged = m_view.ArticleChanged();
    QByteArray state = m_view.SnapshotEditors();
    QByteArray encoded = state.toBase64();
    std::string plain = std::string(kSealMarker) + encoded.toStdString();
    m_sealed = m_session.Core().EncryptBytes(plain, m_session.Password());
    WipeBytes(plain);
    WipeBytes(encoded);
    WipeBytes(state);

    m_view.EmptyArticleView();
    m_session.Forget();
    ShowWindowContent(false);
    const QString path = m_session.Path();
    m_screen->ShowLocked(path.isEmpty() ? tr("No notebook open") : NOTEBOOK_CORE::FileNameOfPath(path));
}

bool WindowLock::Unseal(const QString& password, QByteArray& state)
{
    std::string plain;
    try {
        plain = m_session.Core().DecryptBytes(m_sealed, password);
    } catch (const DecipherError&) {
    } catch (const UnrepresentableCharacter&) {
        // a guess the notebook's code page cannot hold is no password of it
    }
    const bool right = plain.starts_with(kSealMarker);
    if (right) {
        const auto encodedSize = static_cast<qsizetype>(plain.size() - kSealMarker.size());
        state = QByteArray::fromBase64(QByteArray::fromRawData(plain.data() + kSealMarker.size(), encodedSize));
    }
    WipeBytes(plain);
    m_session.Forget(); // no key of a guess stays behind
    return right;
}

void WindowLock::Unlock(const QString& password)
{
    QByteArray state;
    if (!Unseal(password, state)) {
        m_screen->SayWrongPassword();
        return;
    }
    Restore(password, state);
}

void WindowLock::Restore(const QString& password, QByteArray& state)
{
    Discard();
    m_session.AdoptPassword(password);
    if (m_session.IsOpen())
        CommandBoundary::Run(&m_shell, m_session.Path(), [this] { m_view.ReloadIndex(); });
    m_view.RestoreEditors(state);
    WipeBytes(state);
    emit Unlocked();
}

void WindowLock::Discard()
{
    WipeBytes(m_sealed);
    m_sealed.clear();
    m_locked = false;
    m_screen->Dismiss();
    ShowWindowContent(true);
    m_idle->Restart();
}

bool WindowLock::CloseNotebook()
{
    if (!m_locked)
        return true;
    if (m_sealedChanged && MessageBox::Ask(&m_shell, m_view.SaveQuestion()) == MessageBox::Answer::Yes) {
        QByteArray state;
        if (!Unseal(m_screen->TypedPassword(), state)) {
            m_screen->SayPasswordNeeded();
            return false;
        }
        Restore(m_screen->TypedPassword(), state);
        if (!m_view.SaveArticle())
            return false;
    } else {
        Discard();
        emit Unlocked();
    }
    m_view.CloseNotebook();
    return true;
}

void WindowLock::ShowWindowContent(bool shown)
{
    m_shell.centralWidget()->setVisible(shown);
    m_shell.menuBar()->setVisible(shown);
    if (shown) {
        for (auto it = m_actionsEnabled.cbegin(); it != m_actionsEnabled.cend(); ++it)
            it.key()->setEnabled(it.value());
        m_actionsEnabled.clear();
        m_view.FocusBody();
        return;
    }
    // No shortcut of the window may run a command behind the lock screen.
    const QList<QAction*> ownActions = m_screen->findChildren<QAction*>();
    for (QAction* action : m_shell.findChildren<QAction*>()) {
        if (ownActions.contains(action))
            continue;
        m_actionsEnabled.insert(action, action->isEnabled());
        action->setEnabled(false);
    }
}
