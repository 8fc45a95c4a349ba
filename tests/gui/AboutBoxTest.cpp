// SPDX-License-Identifier: GPL-3.0-or-later
// The ABOUT box: what it says without a browser, and its button to the web page.
#include "core/NOTEBOOK_CORE.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/platform/MessageBox.h"
#include "support/TestFolders.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Checks the text of the about box and what its two buttons do, without starting a browser. The
// fixture sets a made-up application version and replaces the static URL opener with one that
// records addresses in m_opened, so a test can tell whether a page would have opened. Both
// settings are process-wide, so TearDown puts them back.
class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedVersion = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion("9.8.7");
        NOTEBOOK_CORE::SetUrlOpener([this](const QString& address) { m_opened << address; });
    }
    void TearDown() override
    {
        // The recording lambda holds a pointer to this fixture, so it must be gone before the
        // fixture is destroyed.
        NOTEBOOK_CORE::SetUrlOpener({});
        QCoreApplication::setApplicationVersion(m_savedVersion);
    }

    TestFolders m_folders;
    NOTEBOOK_CORE m_core;
    QStringList m_opened;
    QString m_savedVersion;
};

} // namespace

TEST_F(AboutBoxTest, SaysNameVersionLicenceSourceAndLibraries)
{
    const QString text = AboutBox::Text(m_core);
    EXPECT_TRUE(text.startsWith("VOLRA QUILLSAFE 9.8.7\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("GPL-3.0-or-later")) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Source: %1\n").arg(QUILLSAFE_SOURCE_ADDRESS))) << text.toStdString();
    EXPECT_TRUE(text.contains("Web page: " + m_core.AboutPageAddress())) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Qt %1,").arg(qVersion()))) << text.toStdString();
    // Library versions are matched as digits, so an upgrade does not break the test; the closing $
    // requires this sentence to end the text.
    EXPECT_TRUE(text.contains(QRegularExpression("Crypto\\+\\+ \\d+\\.\\d+\\.\\d+ and pugixml \\d+\\.\\d+\\.$")))
        << text.toStdString();
}

TEST_F(AboutBoxTest, OpensTheWebPageOnlyThroughItsButton)
{
    // The choice is queued before Show, which consumes it while the box runs.
    MessageBox::setNextChoice(1); // Close
    AboutBox::Show(nullptr, m_core);
    EXPECT_EQ(m_opened, QStringList());
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList{AboutBox::Text(m_core)});

    MessageBox::setNextChoice(0); // Web page
    AboutBox::Show(nullptr, m_core);
    EXPECT_EQ(m_opened, QStringList{m_core.AboutPageAddress()});
    MessageBox::takeShownTexts();
}
