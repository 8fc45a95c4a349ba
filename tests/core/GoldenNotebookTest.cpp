// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoreFixture.h"

#include <QFile>

namespace {

// tests/data/golden.SP was written once, by the first version that stored
// notebooks this way, and is never regenerated: every later version must read
// it with the same titles and the same body bytes. It holds non-ASCII titles,
// formatted bodies, a deleted article ("To be deleted", between the second
// and the third) and a password check.
const QString kGoldenPassword = QString::fromUtf8("Gold \u2013 p\u00e4ssw\u00f6rd 7");

struct GoldenArticle {
    QString title;
    std::string body;
};

const GoldenArticle kGoldenArticles[] = {
    {QString::fromUtf8("Tagebuch \u2013 M\u00e4rz"),
     R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}}{\colortbl;\red192\green0\blue0;}\f0\fs20 Heute: {\b fett}, {\i kursiv}, {\ul unterstrichen} und {\cf1 rot}.\par {\f1\fs28 M\u228?rz \u8364?42}\par})"},
    {QString::fromUtf8("\u65e5\u8a18 \U0001F4D3"),
     R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil MS Mincho;}}\f0\fs24 \u26085?\u35352?\u12391?\u12377?\u12290?\par second line\tab after a tab\par})"},
    {QString::fromUtf8("\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac"),
     R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}\f0\fs20 \u915?\u949?\u953?\u940? \u963?\u959?\u965? {\strike \u954?\u972?\u963?\u956?\u949?}\par})"},
    {QStringLiteral("Plain title"),
     R"({\rtf1\ansi\deff0{\fonttbl{\f0\fmodern Courier New;}}\f0\fs20 plain ASCII body\par})"},
};

class GoldenNotebook : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        ASSERT_TRUE(QFile::copy(QUILLSAFE_TEST_DATA "/golden.SP", path)); // never written in place
        core->m_currentPassword = kGoldenPassword;
    }

    QString path = Path("golden.SP");
};

TEST_F(GoldenNotebook, OpensUnderItsPasswordOnly)
{
    EXPECT_EQ(core->VerifyPassword(path, kGoldenPassword), 2);
    EXPECT_EQ(core->VerifyPassword(path, "gold"), 1);
}

TEST_F(GoldenNotebook, HoldsTheSameTitlesAndBodies)
{
    QStringList titles;
    for (const GoldenArticle& article : kGoldenArticles)
        titles.append(article.title);
    EXPECT_EQ(core->ListTitles(path), titles);
    for (const GoldenArticle& article : kGoldenArticles)
        EXPECT_EQ(core->ReadArticleBody(path, article.title), article.body) << article.title.toStdString();
    EXPECT_FALSE(core->ReadArticleBody(path, "To be deleted").has_value());
}

} // namespace
