#include "crypto/KeyDerivation.h"

#include "crypto/PasswordDigest.h"
#include "crypto/TextConversion.h"
#include "ShippedKeyStrings.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

const FixedKeyStrings& F = ShippedKeyStrings;

// The twelve pieces written out one by one, to hold the derivation to their order.
QString Mixture(const QString& r)
{
    return F.fileKeyString + r + F.passwordCheckTag + r + F.articleTag + r + F.titleTag + r + F.bodyTag + r
        + F.lastNotebookTag + F.fileKeyString;
}

TEST(KeyDerivationTest, KeyTextIsTheEndOfTheDigestWithThePasswordFirst)
{
    const QString password = QStringLiteral("pw");
    EXPECT_EQ(DeriveKeyText(F, password), DigestText(Mixture(password + F.fileKeyString)).right(32));
}

TEST(KeyDerivationTest, IvTextIsTheStartOfTheDigestWithTheKeyStringFirst)
{
    const QString password = QStringLiteral("pw");
    EXPECT_EQ(DeriveIvText(F, password), DigestText(Mixture(F.fileKeyString + password)).left(32));
}

TEST(KeyDerivationTest, EmptyPasswordTakesKeyAndIvFromOneDigest)
{
    const QString digest = DigestText(Mixture(F.fileKeyString));
    EXPECT_EQ(DeriveKeyText(F, QString()), digest.right(32));
    EXPECT_EQ(DeriveIvText(F, QString()), digest.left(32));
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
