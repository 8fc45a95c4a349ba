// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Checks the spell command on a password-protected notebook holding one article with a misspelling
// and German words, and one with neither. SetUp creates and fills the notebook before each test,
// and Spell runs the command on it under the same password. The tests then compare exit status,
// the listed words and the JSON positions with that fixed text.
class CliSpell : public CliFixture {
protected:
    void SetUp() override
    {
        CreateUnderPw();
        SaveUnderPw("Plans", "--text-file", "the wrold is ein Haus");
        SaveUnderPw("Clean", "--text-file", "all words are right");
    }

    CliRun Spell(const QStringList& arguments) { return RunUnderPw("spell", arguments); }
};

TEST_F(CliSpell, ListsMisspelledWordsInEveryChosenLanguageWithItsExitStatus)
{
    struct Case {
        QStringList arguments;
        int exitCode;
        QString out;
    };
    // A word is listed only if none of the chosen languages accepts it: "ein" and "Haus" disappear
    // once de_DE joins en_US, but "wrold" fails in both. Finding a misspelling gives status 1, and
    // an article without one gives 0.
    const Case cases[] = {
        {{}, 1, "Plans: wrold, ein, Haus\n"},
        {{"--lang", "en_US,de_DE"}, 1, "Plans: wrold\n"},
        {{"--title", "Clean"}, 0, ""},
        {{"--title", "Plans", "--lang", "de_DE,en_US"}, 1, "Plans: wrold\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = Spell(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(" ").toStdString() << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << c.arguments.join(" ").toStdString();
    }
}

TEST_F(CliSpell, RefusesAMissingArticleAndALanguageWithoutADictionary)
{
    const CliRun missing = Spell({"--title", "Nothing"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("no article is titled")) << missing.err.toStdString();
    const CliRun unknown = Spell({"--lang", "xx_XX"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("xx_XX")) << unknown.err.toStdString();
    // Calls WithPassword directly because Spell supplies the notebook's own password.
    EXPECT_EQ(WithPassword({"spell", notebook}, "wrong\n").exitCode, 1);
}

TEST_F(CliSpell, JsonGivesEachWordWithItsPlace)
{
    const CliRun run = Spell({"--json", "--lang", "en_US,de_DE"});
    ASSERT_EQ(run.exitCode, 1) << run.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(json["languages"].toArray(), (QJsonArray{"en_US", "de_DE"}));
    const QJsonArray articles = json["articles"].toArray();
    ASSERT_EQ(articles.size(), 1);
    EXPECT_EQ(articles[0].toObject()["title"], "Plans");
    // "the " fills offsets 0 to 3, so "wrold" starts at 4 and ends before 9.
    EXPECT_EQ(articles[0].toObject()["misspelled"].toArray(),
              (QJsonArray{QJsonObject{{"word", "wrold"}, {"start", 4}, {"end", 9}}}));
}

} // namespace
