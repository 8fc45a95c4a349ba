// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "core/Clock.h"
#include "ui/editors/WordCountLabel.h"
#include "ui/platform/ClockTimer.h"

#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>

// Checks that the word count in the status bar follows the article or the selection, and only once
// typing has paused. The clock is set to a test time before the window is built, so the count
// waits on that clock and not on real time. A test types, lets Pause move the clock and fire the
// timers then due, and reads the label.
class WordCountWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        Clock::setTestTime(QDateTime(QDate(2025, 3, 1), QTime(9, 0)));
        MainWindowTest::SetUp();
    }

    void Pause(std::chrono::milliseconds pause)
    {
        // The clock moves first; fired before that, the timer would not yet be due.
        Clock::advanceTestTime(pause.count());
        ClockTimer::fireDue();
    }
};

// The count stays in the status bar beside its messages: the article's, or the selection's.
TEST_F(WordCountWindow, CountsTheArticleOrTheSelection)
{
    auto* count = m_window->statusBar()->findChild<QLabel*>("wordCount");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->accessibleName(), "Word count");
    EXPECT_EQ(count->text(), "0 words, 0 characters");

    BodyEdit()->setFocus();
    QTest::keyClicks(BodyEdit(), "What's up, home-boy?");
    Pause(WordCountLabel::kPause);
    // "What's" and "home-boy" count as one word each; spaces and punctuation count as characters.
    EXPECT_EQ(count->text(), "3 words, 20 characters");
    m_window->statusBar()->showMessage("a message");
    EXPECT_TRUE(count->isVisibleTo(m_window.get()));

    QTest::keyClick(BodyEdit(), Qt::Key_Home);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(BodyEdit(), Qt::Key_Right, Qt::ShiftModifier);
    Pause(WordCountLabel::kPause);
    EXPECT_EQ(count->text(), "2 words, 10 characters") << "of \"What's up,\"";
    m_window->setArticleChanged(false);
}

// Typing recounts nothing until the typing pauses; each keystroke puts the count off again.
TEST_F(WordCountWindow, CountsOncePauseInTypingFollows)
{
    auto* count = m_window->statusBar()->findChild<QLabel*>("wordCount");
    ASSERT_NE(count, nullptr);
    BodyEdit()->setFocus();
    // Three such pauses add up to far more than one kPause, so a timer not restarted by each
    // keystroke would fire within the loop.
    const std::chrono::milliseconds justShort = WordCountLabel::kPause - std::chrono::milliseconds(1);
    for (const char* word : {"one ", "two ", "three"}) {
        QTest::keyClicks(BodyEdit(), word);
        Pause(justShort);
        EXPECT_EQ(count->text(), "0 words, 0 characters") << word;
    }
    // Completes the last wait to exactly kPause.
    Pause(std::chrono::milliseconds(1));
    EXPECT_EQ(count->text(), "3 words, 13 characters");
    m_window->setArticleChanged(false);
}
