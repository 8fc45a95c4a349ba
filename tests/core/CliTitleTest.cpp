// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliFixture.h"

#include "support/RawTitleNotebook.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Checks how the command-line program lists and selects articles whose titles are damaged or not
// unique. SetUp writes the titles as raw bytes through a helper instead of the save command, so
// they can hold invalid UTF-8 and zero bytes. The tests rely on the order of that list, because
// positions count from 1 and each body names its own position.
class CliTitles : public CliFixture {
protected:
    void SetUp() override
    {
        // A lone e9 byte is not valid UTF-8. The two std::string values carry their length of 8
        // because a plain literal would end at the zero byte and lose the part that tells them
        // apart.
        WriteRawTitleNotebook(
            notebook, {"Good", "caf\xe9", std::string("Same\0one", 8), std::string("Same\0two", 8), "Twin", "Twin"});
    }
};

TEST_F(CliTitles, TitlesThatAreNoWholeTextAreMarkedByPosition)
{
    const CliRun listed = Call({"list", notebook});
    EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_EQ(listed.out, "Good\n(unreadable title 2)\n(unreadable title 3)\n(unreadable title 4)\nTwin\nTwin\n");
    EXPECT_EQ(listed.err,
              "quillsafe-cli: the title of article 2 is no UTF-8 text; it is listed as (unreadable title 2)\n"
              "quillsafe-cli: the title of article 3 is no UTF-8 text; it is listed as (unreadable title 3)\n"
              "quillsafe-cli: the title of article 4 is no UTF-8 text; it is listed as (unreadable title 4)\n");

    const QJsonObject json = QJsonDocument::fromJson(Call({"list", notebook, "--json"}).out.toUtf8()).object();
    EXPECT_EQ(json["unreadableTitles"].toArray(), (QJsonArray{2, 3, 4}));
    // The array index counts from 0, so this is article 3.
    EXPECT_EQ(json["titles"].toArray()[2], "Same") << "the text before the zero byte, as the window shows it";
}

TEST_F(CliTitles, AnAmbiguousTitleIsRefusedAndAPositionChoosesOne)
{
    const CliRun twin = Call({"show", notebook, "--title", "Twin"});
    EXPECT_EQ(twin.exitCode, 1);
    EXPECT_EQ(twin.err, "quillsafe-cli: 2 articles are titled \"Twin\" (positions 5, 6); choose one with --position\n");
    EXPECT_EQ(Call({"show", notebook, "--title", "Same"}).exitCode, 1) << "two titles alike before a zero byte";

    struct Case {
        QStringList options;
        int exitCode;
        const char* out;
    };
    // A position also reaches an article with an unreadable title. If a title is given as well,
    // both must fit the same article. Position 7 is well formed but beyond the six articles and
    // gives 1; 0, a word or no choice at all is a usage error and gives 2.
    const Case cases[] = {
        {{"--position", "6"}, 0, "body 6"},
        {{"--position=5", "--title", "Twin"}, 0, "body 5"},
        {{"--position", "2"}, 0, "body 2"},
        {{"--title", "Good"}, 0, "body 1"},
        {{"--position", "2", "--title", "Twin"}, 1, ""},
        {{"--position", "7"}, 1, ""},
        {{"--position", "0"}, 2, ""},
        {{"--position", "two"}, 2, ""},
        {{}, 2, ""},
    };
    for (const Case& c : cases) {
        const CliRun run = Call(QStringList{"show", notebook} + c.options);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.options.join(' ').toStdString() << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << c.options.join(' ').toStdString();
    }
}
