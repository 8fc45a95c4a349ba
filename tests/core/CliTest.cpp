// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliFixture.h"

#include "core/NOTEBOOK_CORE.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// A hostile document from tests/data/notebooks (see its README), enciphered
// under the file key at `path`.
void WriteFixture(NOTEBOOK_CORE& core, const QString& name, const QString& path)
{
    // The two literals are joined at compile time, so QUILLSAFE_TEST_DATA must expand to a string
    // literal.
    QFile file(QString(QUILLSAFE_TEST_DATA "/notebooks/") + name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    QString text = QString::fromUtf8(file.readAll());
    // A placeholder is {cipher:text} or {nested:count}. The argument runs up to the first closing
    // brace, so it cannot contain one itself.
    const QRegularExpression placeholder("\\{(cipher|nested):([^}]*)\\}");
    // Each replacement changes the length of the text, so the search starts again from the
    // beginning instead of reusing old offsets. The loop ends when no placeholder is left.
    for (auto match = placeholder.match(text); match.hasMatch(); match = placeholder.match(text)) {
        // Only the nested form uses this number: {nested:3} becomes three opening tags followed by
        // three closing ones. For a cipher text the conversion result is ignored.
        const int depth = match.captured(2).toInt();
        const QString replacement = match.captured(1) == "cipher"
            ? core.EncryptText(match.captured(2), {})
            : QString("<a>").repeated(depth) + QString("</a>").repeated(depth);
        text.replace(match.capturedStart(), match.capturedLength(), replacement);
    }
    ASSERT_TRUE(core.SaveDocumentText(path, text.toStdString()));
}

} // namespace

using Cli = CliFixture;

TEST_F(Cli, NotebookLifeEndToEnd)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    EXPECT_EQ(Call({"create", notebook}).exitCode, 1) << "refuses an existing file";
    EXPECT_EQ(Call({"save", notebook, "--title", "Early", "--body-file", File("e.rtf", "{\\rtf1 early}")}).exitCode, 0)
        << "no password check yet: opens without asking";

    // The password arrives on standard input, one per line. The checks below tell the outcomes of
    // verify apart by its output: 2 for the right password and 1 for a wrong one.
    const CliRun set = WithPassword({"set-password", notebook}, "s3cret\n");
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    EXPECT_EQ(set.out, "1\n");
    EXPECT_EQ(WithPassword({"verify", notebook}, "s3cret\n").out, "2\n");
    EXPECT_EQ(WithPassword({"verify", notebook}, "wrong\n").out, "1\n");

    const QString body = File("b.rtf", "{\\rtf1 second body}");
    ASSERT_EQ(WithPassword({"save", notebook, "--title", "Second", "--body-file", body}, "s3cret\n").exitCode, 0);
    // Titles come in the order the articles were saved, and the one written before the password
    // existed is listed with the later one.
    EXPECT_EQ(WithPassword({"list", notebook}, "s3cret\n").out, "Early\nSecond\n");
    EXPECT_EQ(WithPassword({"list", notebook, "--json"}, "s3cret\n").out,
              "{\"titles\":[\"Early\",\"Second\"],\"unreadableTitles\":[],\"version\":1}\n");
    EXPECT_EQ(WithPassword({"show", notebook, "--title", "Early"}, "s3cret\n").out, "{\\rtf1 early}")
        << "articles written before the password was set read under it";

    const CliRun untitled = WithPassword({"save", notebook, "--title", "", "--body-file", body}, "s3cret\n");
    // Standard output must be exactly fourteen digits and a newline, the same form that
    // NOTEBOOK_CORE::MakeTimeStamp produces.
    EXPECT_TRUE(QRegularExpression("^\\d{14}\n$").match(untitled.out).hasMatch()) << untitled.out.toStdString();

    EXPECT_EQ(WithPassword({"delete", notebook, "--title", "Early"}, "s3cret\n").exitCode, 0);
    // The second delete finds no such article any more, which is a refusal with status 1 and not a
    // silent success.
    EXPECT_EQ(WithPassword({"delete", notebook, "--title", "Early"}, "s3cret\n").exitCode, 1);

    // change-password reads two lines, the current password first and the new one second.
    // Afterwards the old one must be refused, and an article saved under it must open with the new
    // one.
    ASSERT_EQ(WithPassword({"change-password", notebook}, "s3cret\nn3w\n").exitCode, 0);
    EXPECT_EQ(WithPassword({"list", notebook}, "s3cret\n").exitCode, 1);
    EXPECT_EQ(WithPassword({"show", notebook, "--title", "Second"}, "n3w\n").out, "{\\rtf1 second body}");
}

TEST_F(Cli, RefusalsAndErrorsHaveTheirExitStatus)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    ASSERT_EQ(WithPassword({"set-password", notebook}, "pw\n").exitCode, 0);
    // The snapshot is taken after the password is set, so the later byte comparison covers only
    // what the refused commands might have written.
    const QByteArray before = [&] {
        QFile f(notebook);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    const CliRun wrong = WithPassword({"save", notebook, "--title", "T", "--body-file", File("b", "x")}, "nope\n");
    // Three failure classes are told apart in this test: 1 for a request that is refused, 2 for a
    // wrong command line and 3 for a file that cannot be opened as a notebook.
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_EQ(wrong.err.trimmed(), "quillsafe-cli: Invalid Password.");
    // The first line is the wrong current password, so the new one on the second line must not
    // take effect.
    EXPECT_EQ(WithPassword({"change-password", notebook}, "nope\nnew\n").exitCode, 1);
    QFile after(notebook);
    after.open(QIODevice::ReadOnly);
    EXPECT_EQ(after.readAll(), before) << "nothing written after a refusal";

    EXPECT_EQ(WithPassword({"show", notebook, "--title", "absent"}, "pw\n").exitCode, 1);
    EXPECT_EQ(Call({"frobnicate", notebook}).exitCode, 2);
    EXPECT_EQ(Call({"list"}).exitCode, 2);
    // The password is right here, so the status can only come from the incomplete command line.
    EXPECT_EQ(WithPassword({"show", notebook}, "pw\n").exitCode, 2) << "--title missing";
    EXPECT_EQ(Call({"list", notebook, "--password", "pw"}).exitCode, 2) << "no password on the command line";

    const CliRun garbage = Call({"list", File("garbage.SP", "this is not a notebook")});
    EXPECT_EQ(garbage.exitCode, 3);
    EXPECT_TRUE(garbage.err.contains("garbage.SP")) << garbage.err.toStdString();
    EXPECT_EQ(garbage.err.count('\n'), 1) << "one line";
    // A file that does not exist gives the same status as one with unusable content.
    EXPECT_EQ(Call({"list", folders.path("missing.SP")}).exitCode, 3);
}

TEST_F(Cli, PlainTextBodiesAndSearch)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    // Braces and the backslash are RTF syntax and must be escaped when stored, the tab and line
    // breaks need control words, and the emoji lies outside the 16-bit range. The --plain check
    // below expects all of them back unchanged.
    const QString text = File("t.txt", QString::fromUtf8("Milk and honey\n\tGrüße {braces} \\ 😀\n").toUtf8());
    ASSERT_EQ(Call({"save", notebook, "--title", "Shopping", "--text-file", text}).exitCode, 0);
    // "Milk" occurs only in this title and not in the body, so the search further down shows that
    // titles are searched as well.
    ASSERT_EQ(Call({"save", notebook, "--title", "Milk facts", "--body-file", File("b.rtf", "{\\rtf1 cows}")}).exitCode,
              0);
    ASSERT_EQ(Call({"save", notebook, "--title", "Markup", "--body-file",
                    File("m.rtf", "{\\rtf1{\\fonttbl{\\f0 Honeyface;}}\\f0 plain words}")})
                  .exitCode,
              0);
    // Before its deletion this article would match "honey" by title and by body, so its absence
    // from the results shows that deleted articles are skipped.
    ASSERT_EQ(Call({"save", notebook, "--title", "Deleted honey", "--text-file", text}).exitCode, 0);
    ASSERT_EQ(Call({"delete", notebook, "--title", "Deleted honey"}).exitCode, 0);

    const CliRun shown = Call({"show", notebook, "--title", "Shopping"});
    EXPECT_TRUE(shown.out.startsWith("{\\rtf1")) << "stored as RTF";
    EXPECT_EQ(Call({"show", notebook, "--title", "Shopping", "--plain"}).out,
              QString::fromUtf8("Milk and honey\n\tGrüße {braces} \\ 😀\n"));

    EXPECT_EQ(Call({"search", notebook, "Milk"}).out, "Shopping\nMilk facts\n");
    EXPECT_EQ(Call({"search", notebook, "milk"}).out, "") << "case-sensitive";
    EXPECT_EQ(Call({"search", notebook, "honey"}).out, "Shopping\n") << "not the font name, not deleted articles";
    EXPECT_EQ(Call({"search", notebook, "😀"}).out, "Shopping\n");
}

TEST_F(Cli, BodyFilesWithBinaryDataAreStoredWholeAndStrayZeroBytesRefused)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    // The length is given because the data holds a zero byte, at which a plain C string would end.
    // \bin3 claims the three bytes after its space, 00 7b 7d, so the braces among them are picture
    // data and do not open or close a group.
    const QByteArray binary("{\\rtf1 before{\\pict\\pngblip\\bin3 \0{}}after}", 43);
    const CliRun saved = Call({"save", notebook, "--title", "Bin", "--body-file", File("bin.rtf", binary)});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    // The three binary bytes come back as the hexadecimal digits 007b7d, which leaves the stored
    // RTF free of zero bytes.
    EXPECT_EQ(Call({"show", notebook, "--title", "Bin"}).out, "{\\rtf1 before{\\pict\\pngblip\n007b7d\n}after}");
    // In plain text the whole picture becomes a single object replacement character, U+FFFC.
    EXPECT_EQ(Call({"show", notebook, "--title", "Bin", "--plain"}).out, u"before\ufffcafter"_qs);

    // This zero byte belongs to no \bin run. "{\rtf1 " takes seven bytes and "cut" three, so it
    // stands at offset 10, which the message must name.
    const CliRun zero = Call(
        {"save", notebook, "--title", "Zero", "--body-file", File("zero.rtf", QByteArray("{\\rtf1 cut\0here}", 16))});
    EXPECT_EQ(zero.exitCode, 1);
    EXPECT_TRUE(zero.err.contains("zero byte at offset 10")) << zero.err.toStdString();
    EXPECT_EQ(Call({"show", notebook, "--title", "Zero"}).exitCode, 1) << "nothing was stored";
}

TEST_F(Cli, NewPasswordsGetTheirStrengthOnStandardError)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    const CliRun set = WithPassword({"set-password", notebook}, "password\n");
    // A very weak password is still accepted; the estimate informs and does not block.
    ASSERT_EQ(set.exitCode, 0);
    EXPECT_EQ(set.out, "1\n") << "the estimate stays off standard output";
    EXPECT_TRUE(set.err.contains("Strength: very weak")) << set.err.toStdString();
    // The first line is the password just set, the second its replacement, and the expected
    // estimate is for the replacement.
    const CliRun change =
        WithPassword({"change-password", notebook}, "password\nfjord-quip-lantern-mosaic-velvet-orbit\n");
    ASSERT_EQ(change.exitCode, 0);
    EXPECT_TRUE(change.err.contains("Strength: very strong, more than a million years")) << change.err.toStdString();
}

TEST_F(Cli, HostileFilesGiveAnExitStatusAndAMessage)
{
    // Used to encipher the fixtures in this process; the commands under test run in processes of
    // their own.
    NOTEBOOK_CORE core;
    struct Case {
        const char* fixture;
        QStringList command; // the notebook's path follows
        int exitCode;
        const char* out;
        const char* err; // a part of the message
    };
    // Damage to the document as a whole gives status 3 for reading and writing commands alike.
    // Damage to one article leaves the others usable: list still exits with 0, prints the good
    // title and reports the damaged article by its position. An article without a body cannot be
    // shown by its title either.
    const Case cases[] = {
        {"deep-check.xml", {"list"}, 3, "", "nested more than 256 deep"},
        {"deep-title.xml", {"list"}, 3, "", "nested more than 256 deep"},
        {"deep-title.xml", {"show", "--title", "x"}, 3, "", "is not a VOLRA QUILLSAFE notebook"},
        {"deep-title.xml", {"search", "x"}, 3, "", "nested"},
        {"deep-check.xml", {"save", "--title", "T", "--text-file", File("t.txt", "text")}, 3, "", "nested"},
        {"deep-check.xml", {"delete", "--title", "T"}, 3, "", "nested"},
        {"title-as-root.xml", {"list"}, 3, "", "its document element is not VOLRA_NOTEBOOK"},
        {"title-as-root.xml", {"save", "--title", "T", "--text-file", File("t.txt", "text")}, 3, "", "not a"},
        {"not-well-formed.xml", {"list"}, 3, "", "not a well-formed document"},
        {"missing-body.xml", {"list"}, 0, "Good\n", "article 1 (\"Bodiless\"): it has no body"},
        {"missing-body.xml", {"show", "--title", "Good"}, 0, "good body", ""},
        {"missing-body.xml", {"show", "--title", "Bodiless"}, 1, "", "no article titled"},
        {"undecipherable-title.xml", {"list"}, 0, "Good\n", "article 1: its title cannot be deciphered"},
        {"undecipherable-title.xml", {"search", "good"}, 0, "Good\n", "article 1: its title cannot be"},
        {"entity-bomb.xml", {"list"}, 0, "Good\n", "article 1: its title cannot be deciphered"},
    };
    for (const Case& c : cases) {
        const QString path = folders.path(c.fixture);
        // The fixture is written anew for each case, so a command that saves or deletes cannot
        // influence the next one.
        WriteFixture(core, c.fixture, path);
        // The path goes in right after the command name: show --title x becomes show, path,
        // --title, x.
        const CliRun run = Call(c.command.mid(0, 1) + QStringList{path} + c.command.mid(1));
        const std::string what = std::string(c.fixture) + " " + c.command.join(' ').toStdString();
        // QProcess gives a meaningful exit code only after a normal exit, so a crash has to be
        // ruled out first.
        EXPECT_FALSE((run.status != QProcess::NormalExit)) << what;
        EXPECT_EQ(run.exitCode, c.exitCode) << what << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << what;
        EXPECT_TRUE(run.err.contains(c.err)) << what << ": " << run.err.toStdString();
    }
}

TEST_F(Cli, DeeplyNestedSettingsFileIsSetAsideAtStart)
{
    NOTEBOOK_CORE core;
    // The unusable settings file must be in place before the first command, because that command
    // already starts with it.
    WriteFixture(core, "settings-deep.xml", core.m_settingsPath);
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    const CliRun run = Call({"list", notebook});
    EXPECT_FALSE((run.status != QProcess::NormalExit));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Two commands have run by now, yet only one file was set aside, so the second start found
    // settings it could use.
    EXPECT_EQ(QDir(core.m_workingFolder).entryList({"*.damaged-*"}).size(), 1);
    // A new core is built here because the first one was constructed before the settings file was
    // replaced.
    EXPECT_EQ(NOTEBOOK_CORE().ReadSetting(core.m_lastNotebookTag, 0), folders.desktopFolder());
}

TEST_F(Cli, PasswordChangeAndSettingAtOnceLeaveOnePasswordForAll)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    ASSERT_EQ(WithPassword({"set-password", notebook}, "old\n").exitCode, 0);
    // Each body repeats its title, which lets the check below recognise the article "two" by its
    // content.
    for (const char* title : {"one", "two", "three"})
        ASSERT_EQ(WithPassword({"save", notebook, "--title", title, "--text-file", File("t", title)}, "old\n").exitCode,
                  0);

    for (int round = 0; round < 6; ++round) {
        // The direction alternates: round 0 changes old to new and round 1 new to old, so each
        // round starts from the password the previous one ended with.
        const QString from = round % 2 ? "new" : "old", to = round % 2 ? "old" : "new";
        QProcess change, set;
        // A QProcess cannot be copied, so the loops go over pointers.
        for (QProcess* process : {&change, &set})
            process->setProgram(QUILLSAFE_BIN_DIR "/quillsafe-cli");
        change.setArguments({"--password-stdin", "change-password", notebook});
        set.setArguments({"--password-stdin", "set-password", notebook});
        // Both processes are started before either gets its input, so that their work on the
        // notebook can overlap.
        change.start();
        set.start();
        change.write((from + "\n" + to + "\n").toUtf8());
        set.write((from + "\n").toUtf8());
        for (QProcess* process : {&change, &set}) {
            // Closing the channel gives the child its end of input.
            process->closeWriteChannel();
            process->waitForFinished(60000);
            // The exit codes are not compared, because either command may be refused depending on
            // which comes first. Only a crash counts as a failure here.
            EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        }
        int opening = 0;
        for (const QString& password : {from, to}) {
            const CliRun listed = WithPassword({"list", notebook}, (password + "\n").toUtf8());
            // Status and titles alone are not enough: list can exit with 0 and report a damaged
            // article on standard error, so that must be empty too. Showing one article proves
            // that bodies open as well.
            const bool opensAll = listed.exitCode == 0 && listed.out == "one\ntwo\nthree\n" && listed.err.isEmpty()
                && WithPassword({"show", notebook, "--title", "two"}, (password + "\n").toUtf8()).out.contains("two");
            opening += opensAll;
        }
        // A count of 0 would mean that neither password opens everything, as with articles left
        // under different passwords; 2 would mean that the old one still works beside the new.
        ASSERT_EQ(opening, 1) << "round " << round << ": exactly one password opens every article";
        if (WithPassword({"verify", notebook}, (to + "\n").toUtf8()).out != "2\n")
            return; // the change lost its race and was refused: the next round would start from `from`
    }
}

TEST_F(Cli, RenameKeepsTheBodyAndThePlaceAndRefusesATakenTitle)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    for (const char* title : {"One", "Two", "Three"})
        ASSERT_EQ(Call({"save", notebook, "--title", title, "--text-file", File("t.txt", title)}).exitCode, 0);

    const CliRun renamed = Call({"rename", notebook, "--title", "Two", "--to", "Zwei"});
    EXPECT_EQ(renamed.exitCode, 0) << renamed.err.toStdString();
    // The renamed article stays second; deleting it and saving it again would have put it last.
    EXPECT_EQ(Call({"list", notebook}).out, "One\nZwei\nThree\n");
    EXPECT_EQ(Call({"show", notebook, "--title", "Zwei", "--plain"}).out, "Two");

    // Requests that are complete but cannot be carried out give 1, while leaving out --to is a
    // wrong command line and gives 2.
    const struct {
        QStringList arguments;
        int exitCode;
        const char* said;
    } refusals[] = {
        {{"--title", "One", "--to", "Three"}, 1, "already exists"},
        {{"--title", "Four", "--to", "Vier"}, 1, "no article titled"},
        {{"--title", "One", "--to", ""}, 1, "empty"},
        {{"--title", "One"}, 2, "--to"},
    };
    for (const auto& refusal : refusals) {
        // Adds the arguments to each failure message in this pass, so the failing row can be told
        // from the others.
        SCOPED_TRACE(refusal.arguments.join(' ').toStdString());
        const CliRun run = Call(QStringList{"rename", notebook} + refusal.arguments);
        EXPECT_EQ(run.exitCode, refusal.exitCode);
        EXPECT_TRUE(run.err.contains(refusal.said)) << run.err.toStdString();
    }
    // None of the refused renames may have changed a title or the order.
    EXPECT_EQ(Call({"list", notebook}).out, "One\nZwei\nThree\n");
}
