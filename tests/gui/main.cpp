// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Clock.h"
#include "session/NotebookWriter.h"
#include "ui/platform/DialogScript.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// The tear-down every GUI test shares: no dialog was shown without an answer
// queued, no queued answer was left unused, and the clock runs again.
class DialogScriptCheck : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        DialogScript::takeUnexpected();
        DialogScript::takeUnusedAnswers();
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        EXPECT_EQ(DialogScript::takeUnexpected(), QStringList()) << "dialogs shown with no answer queued";
        EXPECT_EQ(DialogScript::takeUnusedAnswers(), QStringList()) << "answers queued and never asked for";
        Clock::useRealTime();
    }
};

} // namespace

// GUI tests run on real widgets under the offscreen platform; every modal
// question is answered through the dialog seams, never by a person.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    DialogScript::setScripted(true);
    // Most tests look at the notebook right after a save; those about a save in the background hold it themselves.
    NotebookWriter::setAwaitEveryWrite(true);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DialogScriptCheck);
    return RUN_ALL_TESTS();
}
