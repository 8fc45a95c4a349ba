// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoreFixture.h"

#include "richtext/RtfReader.h"

#include <QFile>

namespace {

// tests/data/frozen holds notebooks written once and never again: one under
// the empty password in UTF-8, and two with passwords in the legacy code
// pages of notebooks written on Windows. Their texts are what Unicode makes
// hard: combining accents, four-byte characters, right-to-left text, CR LF,
// lone surrogates, and CP932's trail bytes that are a backslash. Every later
// version must open them to exactly these titles, body bytes and texts, and
// refuse a password one letter off.

struct FrozenArticle {
    QString title;
    std::string body;
    QString text; // what the body shows
};

struct FrozenNotebook {
    const char* file;
    const char* codePage; // nullptr: UTF-8
    QString password;
    QString nearMiss;
    std::vector<FrozenArticle> articles;
};

QString Units(std::initializer_list<char16_t> units)
{
    return QString(reinterpret_cast<const QChar*>(units.begin()), int(units.size()));
}

const std::vector<FrozenNotebook>& Corpus()
{
    static const std::vector<FrozenNotebook> corpus{
        {"utf8-empty-password.SP",
         nullptr,
         QString(),
         QStringLiteral(" "),
         {{QString::fromUtf8("Cafe\u0301 cre\u0300me"),
           R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}\f0\fs20 Cafe\u769? cre\u768?me, n\u771? and A\u778?\par})",
           QString::fromUtf8("Cafe\u0301 cre\u0300me, n\u0303 and A\u030a")},
          {QString::fromUtf8("Smile \U0001F600 four bytes"),
           R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}\f0\fs20 A grin \u-10179?\u-8704? and a notebook \u-10179?\u-9133?\par})",
           QString::fromUtf8("A grin \U0001F600 and a notebook \U0001F453")},
          {QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627 right to left"),
           R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}\f0\fs20\rtlpar\rtlch \u1513?\u1500?\u1493?\u1501? 42 \u1605?\u1585?\u1581?\u1576?\u1575?\par})",
           QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD 42 \u0645\u0631\u062D\u0628\u0627")},
          // The title was given with a lone high surrogate, which UTF-8 cannot hold.
          {QStringLiteral("Lone ? surrogate"),
           R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}\f0\fs20 high \u-10240? alone, low \u-9216? alone\par})",
           QStringLiteral("high ") + Units({0xD800}) + QStringLiteral(" alone, low ") + Units({0xDC00})
               + QStringLiteral(" alone")},
          {QStringLiteral("Line\r\nbreak"),
           "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 first\r\nline\\line "
           "second\\par\r\nthird\\par}",
           QStringLiteral("firstline\nsecond\nthird")}}},
        {"cp1252.SP",
         "CP1252",
         QString::fromUtf8("Fr\u00f6zen p\u00e4ss 1252"),
         QString::fromUtf8("Frozen p\u00e4ss 1252"),
         {{QString::fromUtf8("Caf\u00e9 \u20ac 5 \u2013 Stra\u00dfe"),
           R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}}\f0\fs20 Caf\'e9 \'80 5 \'96 Stra\'dfe\par Cafe\u769? cr\'e8me\par})",
           QString::fromUtf8("Caf\u00e9 \u20ac 5 \u2013 Stra\u00dfe\nCafe\u0301 cr\u00e8me")},
          {QStringLiteral("Line\r\nbreak"),
           "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 one\r\n\\par two "
           "\\u-10179?\\u-8704?\\par}",
           QString::fromUtf8("one\ntwo \U0001F600")}}},
        {"cp932.SP",
         "CP932",
         QString::fromUtf8("\u51cd\u7d50 pass 932"),
         QString::fromUtf8("\u51cd\u7d50 pass 93"),
         {{QString::fromUtf8("\u65e5\u8a18 \uff76\uff80\uff76\uff85"),
           R"({\rtf1\ansi\ansicpg932\deff0{\fonttbl{\f0\fnil\fcharset128 MS Mincho;}}\f0\fs24 \'93\'fa\'8b\'4c \'b6\'c0\'b6\'c5\par})",
           QString::fromUtf8("\u65e5\u8a18 \uff76\uff80\uff76\uff85")},
          {QString::fromUtf8("\u8868 \u30bd \u80fd"),
           R"({\rtf1\ansi\ansicpg932\deff0{\fonttbl{\f0\fnil\fcharset128 MS Mincho;}}\f0\fs24 \'95\'5c \'83\'5c \'94\'5c\par})",
           QString::fromUtf8("\u8868 \u30bd \u80fd")}}},
    };
    return corpus;
}

class FrozenCorpus : public CoreFixture {
protected:
    // A copy: the frozen file itself is never opened for writing.
    QString CopyOf(const FrozenNotebook& notebook)
    {
        const QString path = Path(notebook.file);
        EXPECT_TRUE(QFile::copy(QUILLSAFE_TEST_DATA "/frozen/" + QString::fromLatin1(notebook.file), path));
        core = std::make_unique<NOTEBOOK_CORE>();
        if (notebook.codePage)
            core->m_forcedTextEncoding = TextEncoding::Named(QString::fromLatin1(notebook.codePage));
        return path;
    }

    static QStringList TitlesOf(const FrozenNotebook& notebook)
    {
        QStringList titles;
        for (const FrozenArticle& article : notebook.articles)
            titles.append(article.title);
        return titles;
    }
};

TEST_F(FrozenCorpus, OpensToExactlyTheRecordedTexts)
{
    for (const FrozenNotebook& notebook : Corpus()) {
        SCOPED_TRACE(notebook.file);
        const QString path = CopyOf(notebook);
        EXPECT_EQ(core->VerifyPassword(path, notebook.password), notebook.password.isEmpty() ? 0 : 2);
        EXPECT_EQ(core->ListTitles(path), TitlesOf(notebook));
        for (const FrozenArticle& article : notebook.articles) {
            const std::optional<std::string> body = core->ReadArticleBody(path, article.title);
            ASSERT_TRUE(body.has_value()) << article.title.toStdString();
            EXPECT_EQ(*body, article.body);
            EXPECT_EQ(RtfReader::PlainText(*body), article.text) << article.title.toStdString();
        }
    }
}

TEST_F(FrozenCorpus, RefusesAPasswordOneLetterOff)
{
    for (const FrozenNotebook& notebook : Corpus()) {
        SCOPED_TRACE(notebook.file);
        const QString path = CopyOf(notebook);
        if (!notebook.password.isEmpty()) {
            EXPECT_EQ(core->VerifyPassword(path, notebook.nearMiss), 1);
        }
        // Without a check to refuse it, the titles still do not come out.
        core->m_currentPassword = notebook.nearMiss;
        QStringList titles;
        try {
            titles = core->ListTitles(path);
        } catch (const std::exception&) {
        }
        EXPECT_NE(titles, TitlesOf(notebook));
    }
}

} // namespace
