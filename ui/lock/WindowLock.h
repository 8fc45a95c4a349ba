// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <string>

class IdleMonitor;
class LockScreen;
class QByteArray;
class QAction;
class QMainWindow;
class ArticleView;
class NotebookSession;

// Locks the main window: on demand, after a time without input, when the
// desktop locks or sleeps. Open dialogs and menus are cancelled first. The
// unsaved state of the article view is enciphered in memory under the
// notebook's password, the index, editors and undo histories are emptied and
// every password and key is wiped; only the notebook's file name and a
// password field stay on screen. The right password brings everything back
// as it was, changed flag included. A lock never saves anything.
class WindowLock : public QObject {
    Q_OBJECT

public:
    // The lock hides `shell`'s content and menus, and seals `view`'s state.
    WindowLock(NotebookSession& session, ArticleView& view, QMainWindow& shell);
    ~WindowLock() override;

    bool IsLocked() const { return m_locked; }
    // From the lock request until the window is locked: dialogs being
    // cancelled must not be taken as the user's answers.
    bool IsLocking() const { return m_locking; }
    // "Close notebook" on the lock screen, also what closing the locked
    // window does: the unsaved article is let go only after the save
    // question, and saved only with the right password in the field.
    // False when the window must stay locked.
    bool CloseNotebook();

    IdleMonitor& idleMonitor() { return *m_idle; }

public slots:
    void Lock();

signals:
    // The window is about to be emptied and every password wiped.
    void Sealing();
    void Locked();
    void Unlocked();

private:
    // Cancels what is open; the number of dialogs and menus cancelled.
    int CancelOpenDialogsAndMenus();
    void CompleteLock();
    void Seal();
    void Unlock(const QString& password);
    // The sealed state under this password, or nothing when it is not the right one.
    bool Unseal(const QString& password, QByteArray& state);
    void ShowWindowContent(bool shown);
    void Restore(const QString& password, QByteArray& state);
    void Discard();

    NotebookSession& m_session;
    ArticleView& m_view;
    QMainWindow& m_shell;
    LockScreen* m_screen;
    IdleMonitor* m_idle;
    QHash<QAction*, bool> m_actionsEnabled;
    std::string m_sealed;
    bool m_sealedChanged = false;
    bool m_locked = false;
    bool m_locking = false;
    int m_loopLevelToWaitFor = 0;
    int m_waits = 0;
};
