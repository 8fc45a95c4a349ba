// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lock/SessionLockWatcher.h"

#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <unistd.h>

namespace {

// Turns three D-Bus signals, one from the session bus and two from the system bus, into a single
// lock request. The login session's object path is asked of logind once, before the watcher is
// built, and then decides whether the session's own lock signal is listened to.
const QString kLogindService = QStringLiteral("org.freedesktop.login1");
const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
const QString kLogindManager = QStringLiteral("org.freedesktop.login1.Manager");

QString LogindSessionOfThisProcess(const QDBusConnection& systemBus)
{
    if (!systemBus.isConnected())
        return {};
    QDBusInterface manager(kLogindService, kLogindPath, kLogindManager, systemBus);
    manager.setTimeout(1000); // a slow logind must not hold up the window's start
    const QDBusReply<QDBusObjectPath> reply =
        manager.call(QStringLiteral("GetSessionByPID"), static_cast<quint32>(::getpid()));
    // An error or a timeout gives an empty path, and the watcher then does without the session's
    // Lock signal.
    return reply.isValid() ? reply.value().path() : QString();
}

} // namespace

SessionLockWatcher::SessionLockWatcher(QDBusConnection sessionBus, QDBusConnection systemBus,
                                       const QString& logindSessionPath, QObject* parent)
    : QObject(parent)
{
    // Any sender and any path: KDE, Xfce and others emit the screen saver's
    // signal from different objects.
    sessionBus.connect({}, {}, QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("ActiveChanged"), this,
                       SLOT(OnScreenSaverActiveChanged(bool)));
    // The slot is named by text, so its name and argument types must match the private slot; a
    // mismatch shows up only at run time.
    systemBus.connect({}, kLogindPath, kLogindManager, QStringLiteral("PrepareForSleep"), this,
                      SLOT(OnPrepareForSleep(bool)));
    // An empty path would match every object, and the lock of another user's session would lock
    // this window too.
    if (!logindSessionPath.isEmpty())
        systemBus.connect({}, logindSessionPath, QStringLiteral("org.freedesktop.login1.Session"),
                          QStringLiteral("Lock"), this, SLOT(OnSessionLock()));
}

SessionLockWatcher* SessionLockWatcher::ForThisSession(QObject* parent)
{
    const QDBusConnection systemBus = QDBusConnection::systemBus();
    return new SessionLockWatcher(QDBusConnection::sessionBus(), systemBus, LogindSessionOfThisProcess(systemBus),
                                  parent);
}

// The same signal with false tells that the screen saver has ended, which unlocks nothing.
void SessionLockWatcher::OnScreenSaverActiveChanged(bool active)
{
    if (active)
        emit LockRequested();
}

void SessionLockWatcher::OnSessionLock() { emit LockRequested(); }

// logind sends this twice, with true before the sleep and with false after waking.
void SessionLockWatcher::OnPrepareForSleep(bool starting)
{
    if (starting)
        emit LockRequested();
}
