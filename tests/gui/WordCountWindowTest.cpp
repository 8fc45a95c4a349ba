// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>

using WordCountWindow = MainWindowTest;

// The count stays in the status bar beside its messages: the article's, or the selection's.
TEST_F(WordCountWindow, CountsTheArticleOrTheSelection)
{
    auto* count = m_window->statusBar()->findChild<QLabel*>("wordCount");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->accessibleName(), "Word count");
    EXPECT_EQ(count->text(), "0 words, 0 characters");

    BodyEdit()->setFocus();
    QTest::keyClicks(BodyEdit(), "What's up, home-boy?");
    EXPECT_EQ(count->text(), "3 words, 20 characters");
    m_window->statusBar()->showMessage("a message");
    EXPECT_TRUE(count->isVisibleTo(m_window.get()));

    QTest::keyClick(BodyEdit(), Qt::Key_Home);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(BodyEdit(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(count->text(), "2 words, 10 characters") << "of \"What's up,\"";
    m_window->setArticleChanged(false);
}
