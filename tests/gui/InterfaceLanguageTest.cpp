// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Installs the translations for a locale and looks up one text of the program and one of Qt's own,
// to see which took effect. The translators stay with the application, which all tests share, so
// they must be removed after each test.
QString FileMenuTitle() { return QCoreApplication::translate("VOLRA_NOTEBOOK_MAIN_WINDOW", "&FILE"); }
QString QtCancelButton() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }

// Each test leaves the application in English again.
class InterfaceLanguageTest : public ::testing::Test {
protected:
    // Deleting a QTranslator also takes it out of the application.
    void TearDown() override { qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>()); }
};

TEST_F(InterfaceLanguageTest, GermanTakesOurTranslationAndQtsOwn)
{
    InterfaceLanguage::Install(*QCoreApplication::instance(), QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FileMenuTitle(), QStringLiteral("&DATEI"));
    EXPECT_EQ(QtCancelButton(), QStringLiteral("Abbrechen"));
}

TEST_F(InterfaceLanguageTest, LanguageWithoutTranslationKeepsTheEnglishTexts)
{
    // Without a matching translation, translate() returns the source text.
    InterfaceLanguage::Install(*QCoreApplication::instance(), QLocale(QLocale::Swahili, QLocale::Kenya));
    EXPECT_EQ(FileMenuTitle(), QStringLiteral("&FILE"));
    EXPECT_EQ(QtCancelButton(), QStringLiteral("Cancel"));
}

} // namespace
