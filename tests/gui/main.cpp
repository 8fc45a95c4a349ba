#include "ui/platform/DialogScript.h"

#include <QApplication>
#include <gtest/gtest.h>

// GUI tests run on real widgets under the offscreen platform; every modal
// question is answered through the dialog seams, never by a person.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    DialogScript::setScripted(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
