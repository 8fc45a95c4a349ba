// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/SEARCH_WORDS_WINDOW.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Works the search dialog the way a user would and checks its looks, its first focus and the word
// it hands back. RunWith queues the user's actions and then runs the dialog modally, so the
// actions happen inside exec and must end by closing the dialog. The tests read the result code
// and m_searchWord only after exec has returned. SearchEdit and Button look the widgets up in the
// dialog, the edit box by its object name.
QLineEdit* SearchEdit(SEARCH_WORDS_WINDOW& dialog) { return dialog.findChild<QLineEdit*>("searchEdit"); }

// Runs the dialog modally; `act` works its widgets once the loop runs.
int RunWith(SEARCH_WORDS_WINDOW& dialog, const std::function<void()>& act)
{
    // The timer is set before exec blocks and fires once the loop inside exec runs. If act left
    // the dialog open, exec would not return and the test would hang.
    QTimer::singleShot(0, &dialog, act);
    return dialog.exec();
}

QPushButton* Button(SEARCH_WORDS_WINDOW& dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.findChild<QDialogButtonBox*>()->button(which);
}

TEST(SearchWordsWindowTest, ShowsItsCaptionLabelAndFonts)
{
    SEARCH_WORDS_WINDOW dialog;
    EXPECT_EQ(dialog.windowTitle(), "Search");
    const QLabel* label = dialog.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "ENTER THE WORD TO SEARCH");
    for (const QWidget* widget :
         {static_cast<const QWidget*>(label), static_cast<const QWidget*>(SearchEdit(dialog))}) {
        EXPECT_EQ(widget->font().family(), "Arial");
        EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), 10.1);
    }
    EXPECT_EQ(SearchEdit(dialog)->echoMode(), QLineEdit::Normal);
    // Styles may put a mnemonic mark into button texts, so '&' is removed before comparing.
    EXPECT_EQ(Button(dialog, QDialogButtonBox::Ok)->text().remove('&'), "OK");
    EXPECT_EQ(Button(dialog, QDialogButtonBox::Cancel)->text().remove('&'), "Cancel");
}

TEST(SearchWordsWindowTest, FocusStartsInTheEditBox)
{
    SEARCH_WORDS_WINDOW dialog;
    QWidget* focused = nullptr;
    RunWith(dialog, [&] {
        (void)QTest::qWaitForWindowActive(&dialog);
        // Read while the dialog is still open, because closing it takes the focus away. The check
        // itself waits until exec has returned.
        focused = QApplication::focusWidget();
        dialog.reject();
    });
    EXPECT_EQ(focused, SearchEdit(dialog));
}

TEST(SearchWordsWindowTest, OkGivesTheWordExactlyAsTyped)
{
    SEARCH_WORDS_WINDOW dialog;
    const int result = RunWith(dialog, [&] {
        // The blanks on both sides show that the word is not trimmed.
        QTest::keyClicks(SearchEdit(dialog), " Word ");
        // Return is pressed in the edit box, so it must reach OK as the default button.
        QTest::keyClick(SearchEdit(dialog), Qt::Key_Return);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.m_searchWord, " Word ");
}

TEST(SearchWordsWindowTest, OkWithAnEmptyBoxAndCancelGiveNoWord)
{
    struct Case {
        const char* how;
        std::function<void(SEARCH_WORDS_WINDOW&)> close;
        int expectedResult;
    };
    const Case cases[] = {
        {"OK on an empty box", [](SEARCH_WORDS_WINDOW& d) { Button(d, QDialogButtonBox::Ok)->click(); },
         QDialog::Accepted},
        {"Cancel after typing",
         [](SEARCH_WORDS_WINDOW& d) {
             // Text is typed first, so an empty word afterwards shows that Cancel drops it.
             QTest::keyClicks(SearchEdit(d), "typed");
             Button(d, QDialogButtonBox::Cancel)->click();
         },
         QDialog::Rejected},
        {"Escape after typing",
         [](SEARCH_WORDS_WINDOW& d) {
             QTest::keyClicks(SearchEdit(d), "typed");
             QTest::keyClick(SearchEdit(d), Qt::Key_Escape);
         },
         QDialog::Rejected},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, so text typed in one case cannot reach the next.
        SEARCH_WORDS_WINDOW dialog;
        const int result = RunWith(dialog, [&] { c.close(dialog); });
        EXPECT_EQ(result, c.expectedResult) << c.how;
        EXPECT_TRUE(dialog.m_searchWord.isEmpty()) << c.how;
    }
}

} // namespace
