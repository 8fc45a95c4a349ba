// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Checks the replace command by comparing what it reports with what the notebook holds afterwards.
// SetUp fills a notebook under the password "pw" with four articles; two of them are titled milk
// and tea, so that replacing one word by the other in titles collides. Replace runs the command,
// while Plain, Titles and Generations read back a body, the titles and the kept versions. Where
// nothing may change, or a change is undone, the file is compared byte for byte.
class CliReplace : public CliFixture {
protected:
    void SetUp() override
    {
        CreateUnderPw();
        // Three near matches: a bold milk, Milch and MILK. A search for milk finds one of them, or
        // two with --ignore-case, and Milch in neither case.
        SaveUnderPw("Shopping", "--body-file", "{\\rtf1 buy {\\b milk} and Milch\\par MILK}");
        SaveUnderPw("milk", "--body-file", "{\\rtf1 about cows}");
        SaveUnderPw("tea", "--body-file", "{\\rtf1 hot}");
        SaveUnderPw("Plain", "--body-file", "{\\rtf1 nothing}");
    }

    CliRun Replace(const QStringList& arguments) { return RunUnderPw("replace", arguments); }
    QString Plain(const char* title)
    {
        return WithPassword({"show", notebook, "--title", title, "--plain"}, "pw\n").out;
    }
    QString Titles() { return WithPassword({"list", notebook}, "pw\n").out; }

    QJsonArray Generations()
    {
        // The list of versions is read without giving the password.
        const CliRun run = Call({"history", notebook, "--json"});
        // Output that is not JSON ends as an empty array, because each step falls back to an empty
        // value.
        return QJsonDocument::fromJson(run.out.toUtf8()).object()["generations"].toArray();
    }
};

TEST_F(CliReplace, ReplacesInEveryBodyInOneWriteThatHistoryCanUndo)
{
    const QByteArray before = Bytes(notebook);
    const qsizetype generations = Generations().size();

    const CliRun run = Replace({"milk", "tea", "--ignore-case"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The 2 are milk and MILK in the body of Shopping. The article titled milk is not named, as
    // its body has no such word.
    EXPECT_EQ(run.out, "Shopping: 2\n");
    EXPECT_EQ(Plain("Shopping"), "buy tea and Milch\ntea");
    EXPECT_TRUE(WithPassword({"show", notebook, "--title", "Shopping"}, "pw\n").out.contains("\\b")) << "bold stays";
    EXPECT_EQ(Titles(), "Shopping\nmilk\ntea\nPlain\n") << "titles only with --titles";

    const QJsonArray kept = Generations();
    ASSERT_EQ(kept.size(), generations + 1) << "one write, one version";
    // The first entry is the version kept by this replace, which is the notebook from just before
    // it.
    ASSERT_EQ(Call({"restore", notebook, "--generation", kept[0].toObject()["id"].toString()}).exitCode, 0);
    EXPECT_EQ(Bytes(notebook), before) << "the notebook as it was, byte for byte";
}

TEST_F(CliReplace, DryRunWritesNothingAndNothingFoundExitsOne)
{
    const QByteArray before = Bytes(notebook);
    // Without --ignore-case MILK does not count, hence one replacement in the report.
    const CliRun dry = Replace({"milk", "tea", "--dry-run", "--json"});
    EXPECT_EQ(dry.exitCode, 0);
    const QJsonObject report = QJsonDocument::fromJson(dry.out.toUtf8()).object();
    EXPECT_FALSE(report["written"].toBool());
    EXPECT_EQ(report["articles"].toArray(),
              (QJsonArray{QJsonObject{{"title", "Shopping"}, {"newTitle", "Shopping"}, {"replacements", 1}}}));
    EXPECT_EQ(Bytes(notebook), before);

    const CliRun none = Replace({"goats", "sheep"});
    // Status 1 means that nothing was found; the unclosed "(" below is no valid pattern and gives
    // 2.
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(Bytes(notebook), before);
    EXPECT_EQ(Replace({"(", "x", "--regex"}).exitCode, 2);
}

TEST_F(CliReplace, TitlesThatWouldCollideOrBeEmptyAreKeptAndNamed)
{
    const CliRun run = Replace({"milk", "tea", "--titles", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_TRUE(report["written"].toBool());
    // The title milk stays because tea is taken, but the body of Shopping is still changed, so
    // written is true.
    EXPECT_EQ(report["skipped"].toArray(),
              (QJsonArray{
                  QJsonObject{{"title", "milk"}, {"newTitle", "tea"}, {"reason", "another article has that title"}}}));
    EXPECT_EQ(Titles(), "Shopping\nmilk\ntea\nPlain\n");

    // Group 1 matches "ai", and both $1 and \1 stand for it: G, ai and ai give Gaiai.
    ASSERT_EQ(Replace({"Pl(ai)n", "G$1\\1", "--titles", "--regex"}).exitCode, 0);
    EXPECT_EQ(Titles(), "Shopping\nmilk\ntea\nGaiai\n");
    const CliRun emptied = Replace({"tea", "", "--titles"});
    EXPECT_EQ(emptied.exitCode, 0) << "the body's tea is replaced";
    EXPECT_TRUE(emptied.err.contains("kept the title \"tea\": the new title would be empty"))
        << emptied.err.toStdString();
    EXPECT_EQ(Titles(), "Shopping\nmilk\ntea\nGaiai\n");
    // The first run made milk into tea, and removing tea leaves the spaces on both sides of it.
    // MILK was never matched.
    EXPECT_EQ(Plain("Shopping"), "buy  and Milch\nMILK");
}

} // namespace
