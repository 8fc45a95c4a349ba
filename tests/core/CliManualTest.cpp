// SPDX-License-Identifier: GPL-3.0-or-later
// The manual pages and shell completions the build makes from the table of
// commands: every command and option is in each, and they work where they
// are read.
#include "cli/CommandDefinitions.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Checks the built manual pages, help page and shell completions, partly by searching their text
// and partly by running the programs that read them: groff, bash, zsh and fish. The lists of
// commands, options and exit statuses to look for come from CommandDefinitions, so a new entry
// there is checked without a change here. Files are read with Text and programs run with Execute,
// on which Completed builds to ask bash for its offers. The tests share nothing but the constant
// paths, all below the folder that QUILLSAFE_SHARE_DIR names at compile time.
const QString kShare = QStringLiteral(QUILLSAFE_SHARE_DIR);
const QString kCliPage = kShare + "/man/man1/quillsafe-cli.1";
const QString kWindowPage = kShare + "/man/man1/quillsafe.1";
const QString kBash = kShare + "/bash-completion/completions/quillsafe-cli";
const QString kZsh = kShare + "/zsh/vendor-completions/_quillsafe-cli";
const QString kFish = kShare + "/fish/vendor_completions.d/quillsafe-cli.fish";
const QString kHelpPage = kShare + "/quillsafe/manual.html";

QString Text(const QString& path)
{
    // A file that cannot be opened gives an empty string, so callers check isEmpty() before they
    // search the text.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct ProgramRun {
    int exitCode;
    QString out;
    QString err;
};

ProgramRun Execute(const QString& program, const QStringList& arguments, const QString& folder = {})
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // Waiting also moves the program's output into QProcess's buffers, so a program that prints
    // much does not block on a full pipe.
    process.waitForFinished(30000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// roff writes a dash of an option as \-.
QString InRoff(const std::string& text) { return QString::fromStdString(text).replace("-", "\\-"); }

// What bash's completion function offers for the words typed so far (the
// last one the word being completed), one a line, sorted.
QString Completed(const QStringList& words, const QString& folder)
{
    // Plays the part of an interactive bash: it fills COMP_WORDS and COMP_CWORD by hand and reads
    // the offers from COMPREPLY. The single quotes keep "pass x" one word, so a word must not hold
    // a single quote itself.
    QString script = "source '" + kBash + "'; COMP_WORDS=(";
    for (const QString& word : words)
        script += " '" + word + "'";
    // COMP_CWORD counts from 0, so for {"quillsafe-cli", "li"} it is 1. With no offers printf
    // still applies its format once, so "nothing offered" comes back as "\n" and not as "".
    script += QStringLiteral(" ); COMP_CWORD=%1; _quillsafe_cli; printf '%s\\n' \"${COMPREPLY[@]}\" | sort")
                  .arg(words.size() - 1);
    const ProgramRun run = Execute("bash", {"-c", script}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return run.out;
}

} // namespace

TEST(CliManual, EveryCommandAndOptionIsInTheManualAndEachCompletion)
{
    const QString page = Text(kCliPage);
    const QString bash = Text(kBash);
    const QString zsh = Text(kZsh);
    const QString fish = Text(kFish);
    // Stops at a missing file, which would otherwise fail once for each command and option below.
    ASSERT_FALSE(page.isEmpty() || bash.isEmpty() || zsh.isEmpty() || fish.isEmpty())
        << "built into " << kShare.toStdString();
    for (const CommandDefinition& command : CommandDefinitions::Commands()) {
        const QString name = command.name;
        // The newlines on both sides demand the whole heading line, so a longer name that begins
        // the same way does not count.
        EXPECT_TRUE(page.contains("\n.SS " + InRoff(command.name) + "\n")) << command.name;
        EXPECT_TRUE(page.contains("\\fBquillsafe\\-cli " + InRoff(command.name) + "\\fR")) << command.name;
        // [^"]* cannot pass the closing quote, so the name has to be inside a word list given to
        // compgen.
        EXPECT_TRUE(
            bash.contains(QRegularExpression("compgen -W \"[^\"]*\\b" + QRegularExpression::escape(name) + "\\b")))
            << command.name;
        EXPECT_TRUE(zsh.contains("'" + name + ":")) << command.name;
        EXPECT_TRUE(fish.contains("-a " + name + " -d ")) << command.name;
        for (const char* option : command.options) {
            const QString dashed = QString("--") + option;
            // Looks for a case branch such as show) options+="... --title", which ties the option
            // to its own command and not just to the script.
            EXPECT_TRUE(bash.contains(QRegularExpression("\\n\\s+" + QRegularExpression::escape(name)
                                                         + "\\) options\\+=\"[^\"]*" + dashed + "\\b")))
                << command.name << " " << option;
            // A command's specifications stand on one line, which [^\n]* does not leave. After the
            // option comes = if it takes a value, or the [ that opens its description.
            EXPECT_TRUE(zsh.contains(QRegularExpression("\\n\\s+" + QRegularExpression::escape(name)
                                                        + "\\) _arguments [^\\n]*'" + dashed + "[=\\[]")))
                << command.name << " " << option;
        }
    }
    for (const OptionDefinition& option : CommandDefinitions::Options()) {
        const QString dashed = QString("--") + option.name;
        EXPECT_TRUE(page.contains("\\fB" + InRoff(dashed.toStdString()) + "\\fR")) << option.name;
        // fish declares a long option with -l and its name without dashes, hence option.name here
        // and not dashed.
        EXPECT_TRUE(fish.contains(" -l " + QString(option.name) + " ")) << option.name;
    }
    for (const auto& [code, meaning] : CommandDefinitions::ExitStatuses())
        EXPECT_TRUE(page.contains(QStringLiteral(".SH EXIT STATUS\n")) && page.contains(InRoff(meaning))) << code;
}

TEST(CliManual, ManualPagesFormatWithoutWarnings)
{
    for (const QString& page : {kCliPage, kWindowPage}) {
        // -ww turns on all warnings and -z drops the formatted text. Warnings go to standard error
        // and need not change the exit status, so both are checked.
        const ProgramRun run = Execute("groff", {"-man", "-Tutf8", "-ww", "-z", page});
        EXPECT_EQ(run.exitCode, 0) << page.toStdString();
        EXPECT_EQ(run.err, "") << page.toStdString();
        // -P hands -cbou to the terminal driver, which then leaves out colour, bold and
        // underlining, so the heading can be found as plain text.
        const ProgramRun shown = Execute("groff", {"-man", "-Tutf8", "-P", "-cbou", page});
        EXPECT_TRUE(shown.out.contains("EXIT STATUS")) << page.toStdString();
    }
}

// The window's Help page says what the manual pages say, and reads as XML so
// that any browser's parser takes it the same way.
TEST(CliManual, HelpPageIsWellFormedAndHoldsEveryCommandAndOption)
{
    QFile file(kHelpPage);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << kHelpPage.toStdString();
    QXmlStreamReader page(&file);
    QStringList commands;
    QString text;
    // atEnd() is also true after a parse error, so only hasError() below tells a complete page
    // from a broken one.
    while (!page.atEnd()) {
        page.readNext();
        // This reads up to the heading's end tag, so its words go to commands and not to text.
        // Without IncludeChildElements, markup inside a heading would be an error.
        if (page.isStartElement() && page.name() == u"h3")
            commands << page.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (page.isCharacters())
            text += page.text();
    }
    ASSERT_FALSE(page.hasError()) << page.errorString().toStdString() << " at line " << page.lineNumber();
    QStringList expected;
    for (const CommandDefinition& command : CommandDefinitions::Commands()) {
        expected << command.name;
        EXPECT_TRUE(text.contains(command.description)) << command.name;
        for (const char* option : command.options)
            EXPECT_TRUE(text.contains(QStringLiteral("--") + option)) << command.name << " --" << option;
    }
    // The comparison includes the order: one h3 for each command, in the order of the table, and
    // no other h3.
    EXPECT_EQ(commands, expected);
    EXPECT_TRUE(text.contains("USING THE WINDOW"));
}

TEST(CliManual, BashCompletesCommandsOptionsAndNotebooks)
{
    TestFolders folders;
    folders.file("notes.SP", "x");
    folders.file("nothing.txt", "x");
    ASSERT_TRUE(QDir(folders.root()).mkdir("notebooks"));
    const QString home = folders.root();
    struct Case {
        QStringList words;
        QString offered;
    };
    // The case with "=" as a word of its own is how bash by default splits
    // --password-command=pass. After "list" nothing.txt is held back, while "import notes.SP"
    // offers it, because there any file will do.
    const Case cases[] = {
        {{"quillsafe-cli", "li"}, "list\n"},
        {{"quillsafe-cli", "sa"}, "salvage\nsave\n"},
        {{"quillsafe-cli", "help", "con"}, "conflicts\n"},
        {{"quillsafe-cli", "--password-command", "pass x", "ve"}, "verify\n"},
        {{"quillsafe-cli", "--password-command", "=", "pass", "ve"}, "verify\n"},
        {{"quillsafe-cli", "list", "no"}, "notebooks\nnotes.SP\n"},
        {{"quillsafe-cli", "import", "notes.SP", "no"}, "notebooks\nnotes.SP\nnothing.txt\n"},
        {{"quillsafe-cli", "save", "notes.SP", "--text-file", "not"}, "notebooks\nnotes.SP\nnothing.txt\n"},
        {{"quillsafe-cli", "list", "notes.SP", "--j"}, "--json\n"},
        {{"quillsafe-cli", "show", "notes.SP", "--p"}, "--password-command\n--password-stdin\n--plain\n--position\n"},
        {{"quillsafe-cli", "delete", "notes.SP", "--title", "no"}, "\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Completed(c.words, home), c.offered) << c.words.join(' ').toStdString();
}

// zsh and fish read their completions only inside an interactive shell;
// here they check that the generated scripts are valid.
TEST(CliManual, ZshAndFishCompletionsParse)
{
    // Both options make the shell parse the script without running it, so a syntax error shows in
    // the exit status.
    for (const auto& [shell, arguments] : {std::pair{QString("zsh"), QStringList{"-n", kZsh}},
                                           std::pair{QString("fish"), QStringList{"--no-execute", kFish}}}) {
        ASSERT_FALSE(QStandardPaths::findExecutable(shell).isEmpty())
            << shell.toStdString() << " is installed by scripts/install-deps.sh";
        const ProgramRun run = Execute(shell, arguments);
        EXPECT_EQ(run.exitCode, 0) << shell.toStdString() << ": " << run.err.toStdString();
    }
}
