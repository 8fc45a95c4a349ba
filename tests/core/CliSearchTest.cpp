// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Runs the command-line search against one small notebook and checks exit status, printed titles
// and match positions. SetUp rebuilds the notebook before each test with the program's own create
// and save commands, so a fault there stops the search tests too. The tests share that content,
// and changing a title or text shifts the expected hits and JSON offsets.
class CliSearch : public CliFixture {
protected:
    void SetUp() override
    {
        CliFixture::SetUp();
        ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
        Save("Groceries", "Apples from the Marché\nmore APPLES 😀 apples");
        Save("Straße", "nothing here");
        Save("Trips", "Ｒｏｍｅ and Paris");
    }

    void Save(const char* title, const char* text)
    {
        ASSERT_EQ(Call({"save", notebook, "--title", title, "--text-file", File("t.txt", text)}).exitCode, 0);
    }
};

TEST_F(CliSearch, OptionsForgiveCaseAccentsAndWidthOrTakeAnExpression)
{
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* out;
    };
    // Status 0 means a hit and 1 means none. Accents and case fold separately, so "marche" needs
    // both options to reach "Marché", while --ignore-case alone also equates ß with ss and
    // full-width letters with plain ones. In an expression ^ also matches after a line break,
    // since "more" opens the second line.
    const Case cases[] = {
        {{"apples"}, 0, "Groceries\n"},
        {{"marche"}, 1, ""},
        {{"marche", "--ignore-accents"}, 1, ""},
        {{"marche", "--ignore-accents", "--ignore-case"}, 0, "Groceries\n"},
        {{"strasse", "--ignore-case"}, 0, "Straße\n"},
        {{"rome", "--ignore-case"}, 0, "Trips\n"},
        {{"^more", "--regex"}, 0, "Groceries\n"},
        {{"(Paris|Stra)", "--regex"}, 0, "Straße\nTrips\n"},
        {{"apples("}, 1, ""},
    };
    for (const Case& c : cases) {
        const CliRun run = Call(QStringList{"search", notebook} + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString() << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << c.arguments.join(' ').toStdString();
    }
}

TEST_F(CliSearch, AnExpressionThatCannotBeUsedIsAUsageError)
{
    // Without --regex the same text is searched for literally, finds nothing and exits with 1.
    const CliRun run = Call({"search", notebook, "apples(", "--regex"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("regular expression")) << run.err.toStdString();
    EXPECT_EQ(run.out, "");
}

// Offsets count characters of the original text: the emoji is one, and
// "APPLES" folded is found where it stands.
TEST_F(CliSearch, JsonGivesEachMatchInCharactersOfTheOriginal)
{
    const CliRun run = Call({"search", notebook, "apples", "--ignore-case", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject object = QJsonDocument::fromJson(run.out.toUtf8()).object();
    const QJsonArray articles = object["articles"].toArray();
    ASSERT_EQ(articles.size(), 1);
    const QJsonObject article = articles[0].toObject();
    EXPECT_EQ(article["title"].toString(), "Groceries");
    EXPECT_EQ(article["titleMatches"].toArray(), QJsonArray());
    const auto span = [](int start, int end) { return QJsonObject{{"start", start}, {"end", end}}; };
    // The second line starts at 23, so "APPLES" spans 28 to 34 with the end excluded. The emoji at
    // 35 counts once; counted in UTF-16 units, the last word would start at 38.
    EXPECT_EQ(article["bodyMatches"].toArray(), (QJsonArray{span(0, 6), span(28, 34), span(37, 43)}));

    const CliRun none = Call({"search", notebook, "pears", "--json"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, "{\"articles\":[],\"version\":1}\n");
}

} // namespace
