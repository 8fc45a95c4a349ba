// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliFixture.h"

#include "support/JsonSchemaSubset.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Reads a schema from the documentation folder, so the tests hold the output to the same files
// that users are given. It uses EXPECT because ASSERT works only in functions returning void;
// after a failure it returns an empty object.
QJsonObject Schema(const QString& name)
{
    QFile file(QString(QUILLSAFE_TEST_DATA "/../../docs/schemas/") + name + ".schema.json");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    QJsonParseError error{};
    const QJsonDocument schema = QJsonDocument::fromJson(file.readAll(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << name.toStdString();
    return schema.object();
}

} // namespace

using CliJson = CliFixture;

TEST_F(CliJson, EveryCommandsOutputHoldsToItsSchema)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    ASSERT_EQ(WithPassword({"set-password", notebook}, "pw\n").exitCode, 0);
    for (const char* title : {"One", "Two"})
        ASSERT_EQ(
            WithPassword({"save", notebook, "--title", title, "--text-file", File("t.txt", title)}, "pw\n").exitCode,
            0);
    // A copy of the notebook with one more article, so that merging it has "Three" to add.
    const QString other = folders.path("other.SP");
    ASSERT_TRUE(QFile::copy(notebook, other));
    ASSERT_EQ(WithPassword({"save", other, "--title", "Three", "--text-file", File("t.txt", "3")}, "pw\n").exitCode, 0);
    const QString conflictCopy = folders.path("notes.sync-conflict-20261201-101010-ABCDEFG.SP");

    struct Case {
        QStringList arguments;
        const char* schema;
        int exitCode;
        // Runs just before the row's command, for a state that the earlier rows must not see yet.
        std::function<void()> before = {};
    };
    // The order matters, as the rows share one notebook. The first conflict merge runs with no
    // copy about, and the second gets one only from its own preparation, so both the empty and the
    // filled report are checked. The searches need a hit to end with 0: "o" with case ignored is
    // in "One" and "Two".
    const Case cases[] = {
        {{"list", notebook, "--json"}, "list", 0},
        {{"search", notebook, "o", "--json", "--ignore-case"}, "search", 0},
        {{"replace", notebook, "o", "0", "--titles", "--dry-run", "--json"}, "replace", 0},
        {{"spell", notebook, "--json", "--lang", "en_US"}, "spell", 0},
        {{"history", notebook, "--json"}, "history", 0},
        {{"history", notebook, "--json", "--articles"}, "history", 0},
        {{"check", notebook, "--json"}, "check", 0},
        {{"check", File("garbage.SP", "not a notebook"), "--json"}, "check", 3},
        {{"conflicts", notebook, "--json"}, "conflicts", 0},
        {{"merge", "--conflicts", "--json", notebook}, "merge", 0},
        {{"merge", "--dry-run", "--json", notebook, other}, "merge", 0},
        {{"merge", "--conflicts", "--json", notebook},
         "merge",
         0,
         [&] { ASSERT_TRUE(QFile::copy(other, conflictCopy)); }},
        {{"export", notebook, folders.path("book.html"), "--json"}, "export", 0},
        {{"import", notebook, File("note.txt", "imported"), "--json"}, "import", 0},
        {{"history", notebook, "--deleted", "--json"},
         "history-deleted",
         0,
         [&] {
             // Deleted only here, in the last row, so that the rows before it still work on both
             // articles and this report has one to list.
             ASSERT_EQ(WithPassword({"delete", notebook, "--title", "Two"}, "pw\n").exitCode, 0);
         }},
    };
    for (const Case& c : cases) {
        if (c.before)
            c.before();
        const CliRun run = WithPassword(c.arguments, "pw\n");
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << what << ": " << run.err.toStdString();
        // Scripts may read the output line by line, so the whole object has to be on one line,
        // closed by a line end.
        ASSERT_TRUE(run.out.endsWith("\n") && run.out.count('\n') == 1) << what << ": one line";
        QJsonParseError error{};
        const QJsonDocument output = QJsonDocument::fromJson(run.out.toUtf8(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << what << ": " << run.out.toStdString();
        // A JSON array would parse without an error too, and object() would then give an empty
        // object in its place.
        ASSERT_TRUE(output.isObject()) << what;
        // Comparing with an empty list, instead of asking for a yes or no, makes a failure print
        // each problem found.
        EXPECT_EQ(JsonSchemaSubset(Schema(c.schema)).Problems(output.object()), QStringList()) << what;
    }
    EXPECT_FALSE(QFile::exists(conflictCopy)) << "merged and moved aside";
}

TEST_F(CliJson, NothingToMergeIsStillTheWholeObject)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    // Compared as text, so a list left out when empty would show. The keys are in alphabetical
    // order because QJsonObject keeps them sorted.
    EXPECT_EQ(Call({"merge", "--conflicts", "--json", notebook}).out,
              "{\"added\":[],\"changed\":[],\"conflictCopies\":[],\"deleted\":[],\"moved\":[],\"skipped\":[],"
              "\"version\":1,\"written\":false}\n");
}

// Tests the checker itself: if it let everything pass, the test of the commands' output would
// prove nothing.
TEST_F(CliJson, TheSchemaCheckFindsWhatIsWrong)
{
    const JsonSchemaSubset list(Schema("list"));
    const QJsonArray none;
    // A valid object comes first, so that each problem below can be put down to the one thing
    // changed from it.
    EXPECT_EQ(list.Problems(QJsonObject{{"version", 1}, {"titles", QJsonArray{"a"}}, {"unreadableTitles", none}}),
              QStringList());
    struct Case {
        QJsonObject value;
        const char* problem;
    };
    // Each value departs from the valid one in a single way and must give exactly one problem.
    // Array places count from zero, so the number 3 after "a" is reported at titles[1].
    const Case cases[] = {
        {{{"version", 1}, {"unreadableTitles", none}}, "$: \"titles\" is missing"},
        {{{"version", 2}, {"titles", none}, {"unreadableTitles", none}},
         "$.version: not the constant the schema gives"},
        {{{"version", 1}, {"titles", QJsonArray{"a", 3}}, {"unreadableTitles", none}},
         "$.titles[1]: not of the type the schema gives"},
        {{{"version", 1}, {"titles", none}, {"unreadableTitles", none}, {"extra", true}},
         "$: \"extra\" is not in the schema"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.Problems(c.value), QStringList{c.problem});
    // Two faults in one object give two problems, listed by key: "articles" comes before "health"
    // although it is set after it here. The null offset is accepted.
    EXPECT_EQ(JsonSchemaSubset(Schema("check"))
                  .Problems(QJsonObject{{"version", 1},
                                        {"health", "fine"},
                                        {"articles", -1},
                                        {"damagedArticles", QJsonArray{}},
                                        {"repeatedTitles", QJsonArray{}},
                                        {"firstBadOffset", QJsonValue()}}),
              (QStringList{"$.articles: below the minimum", "$.health: not one of the values the schema gives"}));
    // A keyword the checker does not know is reported instead of passed over, so a schema cannot
    // gain a rule that these tests would silently ignore.
    EXPECT_EQ(JsonSchemaSubset(QJsonObject{{"pattern", "x"}}).Problems(QJsonValue(1)),
              QStringList{"$: the schema uses \"pattern\", which is not checked"});
}
