// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/KeyDerivation.h"

#include "crypto/TextConversion.h"
#include "ShippedKeyStrings.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

const FixedKeyStrings& F = ShippedKeyStrings;

// Key and IV texts of the shipped key strings, fixed once: every notebook in
// the field was keyed with them, so a change of the derivation would lock its
// owner out. The key is the last 32 characters of the 90-character digest
// (with its two line feeds), the IV the first 32.
TEST(KeyDerivationTest, ShippedKeyStringsGiveTheFixedKeyAndIvTexts)
{
    struct Case {
        QString password;
        QString key;
        QString iv;
    };
    const Case cases[] = {
        {QStringLiteral("pw"), QStringLiteral("TuTUOjl7mZmXiy\nI+gjzPWbH0NQZg==\n"),
         QStringLiteral("97cMmGEy4Sk04pgSvLBm7hwKDi8xZtwI")},
        {QString(), QStringLiteral("cQIGp/cd8GzKOV\ncWA7ogRnNsbW8A==\n"),
         QStringLiteral("La9Va8cr1nlOHEPa1o+Agu5/sEYIXFMd")},
        {QStringLiteral("\u00E9t\u00E9 \u20AC"), QStringLiteral("EtEZi0Hw2tQocG\nWsjsBXznlpQHqA==\n"),
         QStringLiteral("aZq7bLjZICIXZdDEpM7tNMSdWSizL77P")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeriveKeyText(F, c.password), c.key) << c.password.toStdString();
        EXPECT_EQ(DeriveIvText(F, c.password), c.iv) << c.password.toStdString();
    }
}

class DerivedShapeTest : public testing::TestWithParam<QString> {};

// As bytes the key has line feeds at 15 and 32 and "=" at 30 and 31 (from 1).
TEST_P(DerivedShapeTest, KeyTextEndsBothDigestLines)
{
    const std::string key = WideToAnsi(DeriveKeyText(F, GetParam()));
    ASSERT_EQ(key.size(), 32u);
    for (std::size_t i = 0; i < key.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(key[i] == '\n', i == 14 || i == 31);
        EXPECT_EQ(key[i] == '=', i == 29 || i == 30);
    }
}

TEST_P(DerivedShapeTest, IvTextHasNoLineFeed)
{
    const std::string iv = WideToAnsi(DeriveIvText(F, GetParam()));
    ASSERT_EQ(iv.size(), 32u);
    EXPECT_EQ(iv.find_first_of("\n="), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Passwords, DerivedShapeTest,
                         testing::Values(QString(), ShippedDefaultPassword, F.fileKeyString, QStringLiteral("pw"),
                                         QStringLiteral("\u00E9t\u00E9 \u20AC"), QString(500, u'k')));

TEST(KeyDerivationTest, PasswordsThatNarrowAlikeGiveTheSameKey)
{
    const QChar highSurrogate[] = {u'p', QChar(0xD800)};
    const QChar lowSurrogate[] = {u'p', QChar(0xDC00)};
    EXPECT_EQ(DeriveKeyText(F, QString(highSurrogate, 2)), DeriveKeyText(F, QString(lowSurrogate, 2)));
    EXPECT_EQ(DeriveIvText(F, QString(highSurrogate, 2)), DeriveIvText(F, QString(lowSurrogate, 2)));
}

} // namespace
