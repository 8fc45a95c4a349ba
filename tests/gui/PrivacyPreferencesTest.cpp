// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "core/PreferenceList.h"
#include "core/Preferences.h"
#include "core/Clock.h"
#include "ui/platform/ClockTimer.h"
#include "ui/lock/WindowLock.h"
#include "ui/editors/SecretClipboard.h"
#include "ui/editors/SingleLineRichEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>

namespace {

// Checks that text copied as secret carries a mark and leaves the clipboard and the X11 primary
// selection after a timeout or a lock, and that an inactive window conceals its texts when so
// preferred. The fixture points the preferences at a file of the test and sets a test clock before
// the window fixture starts. CopySecretFromBody then fills the clipboard through the editor's
// shortcut, and Pass moves the clock and fires the timers that have come due. The primary
// selection tests build on the same fixture, but read the result through a separate xclip process.
QString ClipboardText() { return QGuiApplication::clipboard()->text(); }

} // namespace

// Preferences in the test's own file, secret copies kept one second.
class PrivacyPreferencesTest : public MainWindowTest {
protected:
    // The base SetUp runs last, so whatever it builds already finds the environment variable, the
    // one-second timeout and the test clock in place.
    void SetUp() override
    {
        m_savedPreferences = qgetenv("QUILLSAFE_PREFERENCES");
        // Comes before the first Set, so that the timeout is written to the test's file and not to
        // one named by the earlier environment.
        qputenv("QUILLSAFE_PREFERENCES", m_folders.path("preferences.conf").toUtf8());
        Preferences::Set(PreferenceList::kSecretClipboardSeconds, 1);
        Clock::setTestTime(QDateTime(QDate(2025, 6, 1), QTime(12, 0)));
        MainWindowTest::SetUp();
    }
    // The base is torn down while the variable still names the test's file. The clipboard belongs
    // to the whole process, so it is emptied to keep one test's text out of the next.
    void TearDown() override
    {
        MainWindowTest::TearDown();
        qputenv("QUILLSAFE_PREFERENCES", m_savedPreferences);
        QGuiApplication::clipboard()->clear();
    }

    // Positions lie between characters, so `from` is included and `to` is not: in "pin is 4711
    // ok", 7 to 11 selects "4711".
    void CopySecretFromBody(const QString& body, int from, int to)
    {
        TypeArticle("t", body);
        QTextCursor cursor = BodyEdit()->textCursor();
        cursor.setPosition(from);
        // KeepAnchor leaves the anchor at `from`, which turns the move into a selection.
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        // textCursor() returned a copy, so the editor selects nothing until the cursor is handed
        // back.
        BodyEdit()->setTextCursor(cursor);
        BodyEdit()->setFocus();
        QTest::keyClick(BodyEdit(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    }

    // The clipboard's timers see the clock moved on.
    static void Pass(qint64 milliseconds)
    {
        // The clock moves first, since fireDue looks for timers due at the new time.
        Clock::advanceTestTime(milliseconds);
        ClockTimer::fireDue();
    }

    QByteArray m_savedPreferences;
};

TEST_F(PrivacyPreferencesTest, CopyAsSecretMarksTheTextAndClearsItAfterTheTimeout)
{
    CopySecretFromBody("pin is 4711 ok", 7, 11);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), "4711");
    EXPECT_EQ(data->data(SecretClipboard::kSecretHintFormat), "secret");
    // 999 ms is one short of the one-second timeout, and the next Pass(1) reaches exactly 1000, so
    // both sides of the limit are tested.
    Pass(999);
    EXPECT_EQ(ClipboardText(), "4711") << "kept until the timeout";
    Pass(1);
    EXPECT_EQ(ClipboardText(), QString());
}

TEST_F(PrivacyPreferencesTest, ForeignClipboardTextIsLeftAlone)
{
    CopySecretFromBody("pin is 4711 ok", 7, 11);
    ASSERT_EQ(ClipboardText(), "4711");
    QGuiApplication::clipboard()->setText("from another program");
    // Well past the 1000 ms timeout, so a clearing that ignored the change of content would show
    // here; the lock below tries the second way of clearing.
    Pass(1500);
    EXPECT_EQ(ClipboardText(), "from another program");
    m_window->Lock().Lock();
    EXPECT_EQ(ClipboardText(), "from another program");
}

TEST_F(PrivacyPreferencesTest, LockClearsTheSecretAtOnce)
{
    CopySecretFromBody("pin is 4711 ok", 7, 11);
    ASSERT_EQ(ClipboardText(), "4711");
    // The test clock has not moved since the copy, so only the lock can have emptied the
    // clipboard.
    m_window->Lock().Lock();
    EXPECT_EQ(ClipboardText(), QString());
}

// Last of the editors' own items; the FORMAT menu follows them.
TEST_F(PrivacyPreferencesTest, ContextMenuOffersCopyAsSecretLast)
{
    // The list is taken apart from its end: the FORMAT menu, the separator, then the item under
    // test. The size check above three entries keeps these calls off an empty list.
    QList<QAction*> items = m_window->findChild<QMenu*>("RICH_EDIT")->actions();
    ASSERT_GE(items.size(), 3);
    EXPECT_EQ(items.takeLast()->menu(), m_window->findChild<QMenu*>("menuFormat"));
    EXPECT_TRUE(items.takeLast()->isSeparator());
    EXPECT_EQ(items.last()->text(), "Copy as Secret");
    EXPECT_EQ(items.last()->objectName(), "actionCopyAsSecret");
}

TEST_F(PrivacyPreferencesTest, ConcealBlursTextOnlyWhileAnotherWindowIsActiveAndOnlyWhenChosen)
{
    const QList<QWidget*> concealed{IndexList(), TitleEdit(), BodyEdit()};
    // A second top-level window gives the main window something to lose its activation to.
    QWidget other;
    other.show();
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen);
        Preferences::Set(PreferenceList::kConcealWhenInactive, chosen);
        other.activateWindow();
        // Activation arrives through the event loop, so the test waits for it before looking at
        // the effects.
        QTRY_VERIFY(!m_window->isActiveWindow());
        for (QWidget* widget : concealed)
            EXPECT_EQ(widget->graphicsEffect() != nullptr, chosen) << widget->objectName().toStdString();
        m_window->activateWindow();
        QTRY_VERIFY(m_window->isActiveWindow());
        for (QWidget* widget : concealed)
            EXPECT_EQ(widget->graphicsEffect(), nullptr);
    }
}

// The X11 primary selection, as any other X client reads it: the tests below
// run on an X server of their own (ctest's gui_tests_primary_selection).
class PrimarySelectionTest : public PrivacyPreferencesTest {
protected:
    // GTEST_SKIP returns from here at once, so the rest of the setup and the test body do not run
    // without a primary selection.
    void SetUp() override
    {
        if (!QGuiApplication::clipboard()->supportsSelection())
            GTEST_SKIP() << "this platform has no primary selection";
        PrivacyPreferencesTest::SetUp();
    }

    // Empty when nobody owns the selection. While this program owns it,
    // xclip asks this program, so events are served while it runs.
    static QString PrimaryAsOthersSeeIt()
    {
        QProcess xclip;
        xclip.start("xclip", {"-o", "-selection", "primary"});
        EXPECT_TRUE(xclip.waitForStarted());
        // Short waits of 10 ms alternate with event handling; one long wait would leave both
        // programs waiting for each other.
        while (!xclip.waitForFinished(10))
            QCoreApplication::processEvents();
        return QString::fromUtf8(xclip.readAllStandardOutput());
    }

    // The closing check proves that other programs could read the selection, so an empty result
    // later means it was taken away.
    void SelectWholeBody(const QString& body)
    {
        TypeArticle("t", body);
        BodyEdit()->setFocus();
        QTest::keyClick(BodyEdit(), Qt::Key_A, Qt::ControlModifier);
        ASSERT_EQ(PrimaryAsOthersSeeIt(), body);
    }
};

TEST_F(PrimarySelectionTest, SelectedTextLeavesWithTheLock)
{
    SelectWholeBody("unsaved and selected");
    m_window->Lock().Lock();
    EXPECT_EQ(PrimaryAsOthersSeeIt(), QString());
}

TEST_F(PrimarySelectionTest, SelectedTextLeavesWithTheWindow)
{
    SelectWholeBody("selected at exit");
    // Destroys the window while the application runs on, so the selection does not vanish merely
    // because the process ended.
    m_window.reset();
    EXPECT_EQ(PrimaryAsOthersSeeIt(), QString());
}

TEST_F(PrimarySelectionTest, CopyAsSecretMarksThePrimarySelectionAndTakesItOffAfterTheTimeout)
{
    CopySecretFromBody("pin is 4711 ok", 7, 11);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Selection);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data(SecretClipboard::kSecretHintFormat), "secret");
    EXPECT_EQ(PrimaryAsOthersSeeIt(), "4711");
    Pass(1000);
    EXPECT_EQ(PrimaryAsOthersSeeIt(), QString());
}
