// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/PasswordDigest.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// Pins DigestText to one known answer, to a fixed 90-character layout for empty, short, long and
// non-ASCII texts, and to ending its input at the first NUL. The layout test sorts positions into
// line feeds, padding and the rest, which IsBase64Character checks; that helper leaves out "=", so
// padding in a wrong place fails.
bool IsBase64Character(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' || c == u'/';
}

TEST(DigestTextTest, DigestOfAbc)
{
    EXPECT_EQ(DigestText(QStringLiteral("abc")),
              QStringLiteral("3a81oZNherrMQXNJriBBMRLm+k6JqX6iCp7u5ktV05ohkpkqJ0/BqDa6PCOj/uu9RU1EI2Q8\n"
                             "6A4qmslPpUyknw==\n"));
}

class DigestShapeTest : public testing::TestWithParam<QString> {};

// 72 Base64 characters, a line feed, 14 more and "==", a line feed.
TEST_P(DigestShapeTest, LineFeedsAt73And90AndPaddingAt88And89)
{
    const QString digest = DigestText(GetParam());
    ASSERT_EQ(digest.size(), 90);
    for (qsizetype i = 0; i < digest.size(); ++i) {
        SCOPED_TRACE(i);
        // Counted from 0 here, so 72 and 89 are the 73rd and 90th characters.
        if (i == 72 || i == 89)
            EXPECT_EQ(digest[i], u'\n');
        else if (i == 87 || i == 88)
            EXPECT_EQ(digest[i], u'=');
        else
            EXPECT_TRUE(IsBase64Character(digest[i]));
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, DigestShapeTest,
                         testing::Values(QString(), QStringLiteral("abc"), QString(1000, u'x'),
                                         QStringLiteral("Gr\u00FC\u00DFe \u20AC")));

TEST(DigestTextTest, TextAfterANulIsIgnored)
{
    const QChar withNul[] = {u'a', u'b', u'c', u'\0', u'x', u'y', u'z'};
    // The explicit length of 7 keeps the NUL and "xyz" inside the QString, so the cut has to
    // happen within DigestText.
    EXPECT_EQ(DigestText(QString(withNul, 7)), DigestText(QStringLiteral("abc")));
}

} // namespace
