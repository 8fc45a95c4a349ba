// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lock/SessionLockWatcher.h"

#include <QDBusMessage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/_3");

struct BusSignal {
    const char* path;
    const char* interface;
    const char* member;
    QVariantList arguments;
    int locks; // how many lock requests it should give
};

} // namespace

// On a private session bus (ctest runs this under dbus-run-session), which
// here carries logind's signals as well as the screen saver's.
TEST(SessionLockWatcherTest, ScreenSaverSessionLockAndSleepRequestTheLock)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        GTEST_SKIP() << "no D-Bus session bus here; run the test under dbus-run-session";
    SessionLockWatcher watcher(bus, bus, kSessionPath);
    int locks = 0;
    QObject::connect(&watcher, &SessionLockWatcher::LockRequested, [&] { ++locks; });
    QDBusConnection sender = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "privacy-test-sender");
    ASSERT_TRUE(sender.isConnected());

    const BusSignal signals_[] = {
        {"/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", {false}, 0},
        {"/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", {true}, 1},
        {"/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", {true}, 1},
        {"/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", {false}, 0},
        {"/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", {true}, 1},
        {"/org/freedesktop/login1/session/_3", "org.freedesktop.login1.Session", "Lock", {}, 1},
        {"/org/freedesktop/login1/session/_9", "org.freedesktop.login1.Session", "Lock", {}, 0},
        {"/org/freedesktop/login1/session/_3", "org.freedesktop.login1.Session", "Unlock", {}, 0},
    };
    int expected = 0;
    for (const BusSignal& s : signals_) {
        SCOPED_TRACE(std::string(s.interface) + "." + s.member);
        QDBusMessage message = QDBusMessage::createSignal(s.path, s.interface, s.member);
        message.setArguments(s.arguments);
        ASSERT_TRUE(sender.send(message));
        expected += s.locks;
        // A signal that must not lock is followed by one that must, on the
        // same connection: the bus keeps their order, so the count settles.
        QDBusMessage sentinel =
            QDBusMessage::createSignal("/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged");
        sentinel.setArguments({true});
        ASSERT_TRUE(sender.send(sentinel));
        ++expected;
        QTRY_COMPARE_WITH_TIMEOUT(locks, expected, 5000);
    }
    QDBusConnection::disconnectFromBus("privacy-test-sender");
}
