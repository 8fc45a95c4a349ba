// SPDX-License-Identifier: GPL-3.0-or-later
// INFORMATION > Help: the manual the build installs, in the browser or, with
// no browser, in a window of its own; a missing manual is said, not ignored.
#include "MainWindowFixture.h"
#include "ui/dialogs/ManualWindow.h"
#include "ui/platform/MessageBox.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

namespace {

// Receives what QDesktopServices would hand to the desktop's browser.
class BrowserStandIn : public QObject {
    Q_OBJECT
public:
    // A list rather than a flag, so the test below can tell one URL from two.
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds this slot by the name "Open" given to setUrlHandler, so it has to
    // stay a slot that takes one QUrl.
    void Open(const QUrl& url) { opened << url; }
};

class ManualWindowTest : public MainWindowTest {};

} // namespace

TEST_F(ManualWindowTest, F1OpensTheInstalledManualInTheBrowser)
{
    BrowserStandIn browser;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "Open");
    QTest::keyClick(m_window.get(), Qt::Key_F1);
    // The handler holds for the whole process. It is taken off before the ASSERT below, which may
    // leave the test early.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    const QFileInfo manual(ManualWindow::InstalledPath());
    // A missing file has an empty canonical path, so the comparison below would mean nothing
    // without this stop.
    ASSERT_TRUE(manual.isFile()) << manual.filePath().toStdString();
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl::fromLocalFile(manual.canonicalFilePath())});
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList());
}

TEST_F(ManualWindowTest, WithoutABrowserTheManualShowsInAWindowOfItsOwn)
{
    // The callback stands for the browser: returning false says that nothing took the URL, which
    // leads to the window.
    ManualWindow::Show(m_window.get(), ManualWindow::InstalledPath(), [](const QUrl&) { return false; });
    auto* shown = m_window->findChild<QDialog*>(QStringLiteral("manualWindow"));
    ASSERT_NE(shown, nullptr);
    // Plain text drops the markup, so the words are looked for as the reader sees them.
    const QString text = shown->findChild<QTextBrowser*>()->toPlainText();
    for (const char* expected : {"USING THE WINDOW", "quillsafe-cli", "merge", "--password-stdin", "EXIT STATUS"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected;

    // The first window is still there, so the second call has to find it again instead of adding
    // another.
    ManualWindow::Show(m_window.get(), ManualWindow::InstalledPath(), [](const QUrl&) { return false; });
    EXPECT_EQ(m_window->findChildren<QDialog*>(QStringLiteral("manualWindow")).size(), 1) << "shown once, raised";
}

TEST_F(ManualWindowTest, AMissingManualIsSaidWithWhereItWasLookedFor)
{
    bool opened = false;
    // The callback would accept the URL and note the call, so `opened` staying false shows that
    // the browser was not even tried.
    ManualWindow::Show(m_window.get(), m_folders.path("nowhere/manual.html"),
                       [&](const QUrl&) { return opened = true; });
    EXPECT_FALSE(opened);
    const QStringList texts = MessageBox::takeShownTexts();
    // front() needs a list that is not empty, hence the ASSERT.
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.front().startsWith("The manual is not installed")) << texts.front().toStdString();
    EXPECT_TRUE(texts.front().contains("nowhere/manual.html")) << texts.front().toStdString();
}

#include "ManualWindowTest.moc"
