// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lock/WindowLock.h"

#include "core/PreferenceList.h"
#include "core/Preferences.h"
#include "crypto/CipherError.h"
#include "crypto/UnrepresentableCharacter.h"
#include "crypto/WipeBytes.h"
#include "ui/lock/EditorSnapshot.h"
#include "ui/lock/IdleMonitor.h"
#include "ui/lock/LockScreen.h"
#include "ui/lock/SessionLockWatcher.h"
#include "ui/main_window/SingleLineRichEdit.h"
#include "ui/main_window/VOLRA_NOTEBOOK_MAIN_WINDOW.h"
#include "ui/platform/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenuBar>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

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

void EmptyEditor(QTextEdit& editor)
{
    editor.clear();
    editor.document()->clearUndoRedoStacks();
}

} // namespace

WindowLock::WindowLock(VOLRA_NOTEBOOK_MAIN_WINDOW& window)
    : QObject(&window), m_window(window), m_screen(new LockScreen(&window)), m_idle(new IdleMonitor(this))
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
    NOTEBOOK_CORE& core = m_window.m_core;
    m_sealedChanged = m_window.m_articleChanged != 0;
    QByteArray state = EditorSnapshot::Capture(m_window);
    QByteArray encoded = state.toBase64();
    std::string plain = std::string(kSealMarker) + encoded.toStdString();
    m_sealed = core.EncryptBytes(plain, core.m_currentPassword);
    WipeBytes(plain);
    WipeBytes(encoded);
    WipeBytes(state);

    m_window.ClearArticleView();
    EmptyEditor(*m_window.m_titleEdit);
    EmptyEditor(*m_window.m_bodyEdit);
    m_window.m_searchWord.clear();
    m_window.m_matchingRows.clear();
    core.ForgetPasswords();
    m_window.m_notebookCache.Drop(); // its titles are deciphered text
    ShowWindowContent(false);
    const QString path = core.m_chosenPath;
    m_screen->ShowLocked(path.isEmpty() ? QStringLiteral("No notebook open") : NOTEBOOK_CORE::FileNameOfPath(path));
}

bool WindowLock::Unseal(const QString& password, QByteArray& state)
{
    NOTEBOOK_CORE& core = m_window.m_core;
    std::string plain;
    try {
        plain = core.DecryptBytes(m_sealed, password);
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
    core.ForgetPasswords(); // no key of a guess stays behind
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
    m_window.m_core.m_currentPassword = password;
    if (!m_window.m_notebookPath.isEmpty()) {
        try {
            m_window.LoadIndex(m_window.m_notebookPath, password);
        } catch (const std::exception& error) {
            MessageBox::Tell(&m_window, NOTEBOOK_CORE::DescribeFailure(m_window.m_notebookPath, error));
        }
    }
    EditorSnapshot::Restore(m_window, state);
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
    if (m_sealedChanged && MessageBox::Ask(&m_window, m_window.m_saveQuestion) == MessageBox::Answer::Yes) {
        QByteArray state;
        if (!Unseal(m_screen->TypedPassword(), state)) {
            m_screen->SayPasswordNeeded();
            return false;
        }
        Restore(m_screen->TypedPassword(), state);
        if (!m_window.SaveArticle())
            return false;
    } else {
        Discard();
        emit Unlocked();
    }
    m_window.CloseNotebook();
    return true;
}

void WindowLock::ShowWindowContent(bool shown)
{
    m_window.centralWidget()->setVisible(shown);
    m_window.menuBar()->setVisible(shown);
    if (shown) {
        for (auto it = m_actionsEnabled.cbegin(); it != m_actionsEnabled.cend(); ++it)
            it.key()->setEnabled(it.value());
        m_actionsEnabled.clear();
        m_window.m_bodyEdit->setFocus();
        return;
    }
    // No shortcut of the window may run a command behind the lock screen.
    const QList<QAction*> ownActions = m_screen->findChildren<QAction*>();
    for (QAction* action : m_window.findChildren<QAction*>()) {
        if (ownActions.contains(action))
            continue;
        m_actionsEnabled.insert(action, action->isEnabled());
        action->setEnabled(false);
    }
}
