// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>

// Tells when the desktop wants the screen locked: the screen saver starts
// (org.freedesktop.ScreenSaver ActiveChanged), the login session is locked
// (logind Session.Lock, as loginctl lock-session sends) or the machine is
// about to sleep (logind Manager.PrepareForSleep). Where a bus is missing
// the watcher simply hears nothing from it.
class SessionLockWatcher : public QObject {
    Q_OBJECT

public:
    // The session bus carries the screen saver, the system bus logind; the
    // session path is this login session's logind object (may be empty).
    SessionLockWatcher(QDBusConnection sessionBus, QDBusConnection systemBus, const QString& logindSessionPath,
                       QObject* parent = nullptr);
    // On the desktop's own buses, for this process's login session.
    static SessionLockWatcher* ForThisSession(QObject* parent);

signals:
    void LockRequested();

private slots:
    void OnScreenSaverActiveChanged(bool active);
    void OnSessionLock();
    void OnPrepareForSleep(bool starting);
};
