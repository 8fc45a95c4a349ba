// SPDX-License-Identifier: GPL-3.0-or-later
#include "ManualPages.h"

#include "cli/CommandDefinitions.h"

#include <utility>
#include <vector>

namespace ManualPages {

namespace {

// Composes the manuals of the command-line program and of the window as lists of blocks, ready for
// any format. OfCli() takes commands, options, notes and exit statuses from CommandDefinitions,
// while OfWindow() is written out here. The helpers append to the document they are given, so the
// order of the calls is the order of the page, and some rely on the section their caller has just
// opened. Most fixed text goes through Prose(), where a backtick switches bold on or off; Plain()
// keeps it as a character.
ManualText Plain(const std::string& text) { return {{ManualSpan::Style::Plain, text}}; }

// The name is stored without its dashes. An option "title" with the value name "TEXT" is tagged
// with a bold "--title", a space and an italic "TEXT"; a null value name means that the option
// takes no value, and the tag ends after the name.
void AddOption(ManualDocument& manual, const OptionDefinition& option)
{
    ManualText tag = Bold(std::string("--") + option.name);
    if (option.valueName)
        tag = tag + Plain(" ") + Italic(option.valueName);
    manual.Tagged(tag, Prose(option.help));
}

// Serves both the statuses of one command and the table for all of them, in the order given.
void AddExitStatuses(ManualDocument& manual, const std::vector<std::pair<int, const char*>>& statuses)
{
    for (const auto& [code, meaning] : statuses)
        manual.Tagged(Bold(std::to_string(code)), Prose(meaning));
}

void AddCommand(ManualDocument& manual, const CommandDefinition& command)
{
    // A subsection, because its heading becomes the anchor of the command on the HTML page.
    manual.Subsection(command.name);
    std::vector<ManualText> synopses;
    // The program's and the command's names are put in front here, so a definition's synopses hold
    // only what follows them. A command with several forms gets a line for each.
    for (const char* synopsis : command.synopses)
        synopses.push_back(Bold(std::string("quillsafe-cli ") + command.name) + Plain(" ") + Prose(synopsis));
    manual.Lines(std::move(synopses));
    manual.Paragraph(Prose(command.description));
    // A command without options gets no "Options:" heading with nothing under it.
    if (!command.options.empty()) {
        manual.Paragraph(Plain("Options:"));
        manual.IndentStart();
        // A command lists its options by name only, and the definition is looked up, so an option
        // shared by several commands is described in the same words everywhere.
        for (const char* name : command.options)
            AddOption(manual, CommandDefinitions::Option(name));
        manual.IndentEnd();
    }
    manual.Paragraph(Plain("Exit status:"));
    // The indent sets the statuses under their heading, apart from the command's own text; it must
    // be closed before the next command, or every later one would move further in.
    manual.IndentStart();
    AddExitStatuses(manual, command.exits);
    manual.IndentEnd();
}

// Where both programs find their configuration and keep their state.
void AddFiles(ManualDocument& manual)
{
    // No section is opened for these: they continue the ENVIRONMENT section, which the caller must
    // have opened just before. FILES starts only after them, so whatever a caller adds next lands
    // there until it opens another section.
    manual.Tagged(Bold("QUILLSAFE_CONFIG"), Prose("the configuration file to read instead of the shipped one."));
    manual.Tagged(Bold("QUILLSAFE_PREFERENCES"), Prose("the preferences file to use instead of the usual one."));
    manual.Tagged(Bold("XDG_CONFIG_HOME"), Prose("where the preferences are kept (~/.config unless set)."));
    manual.Tagged(Bold("XDG_DATA_HOME"),
                  Prose("where the working folder and the history are kept (~/.local/share unless set)."));
    manual.Section("FILES");
    // The folder is a macro joined to the name by the compiler, so it must be defined as a string
    // literal. The page thus shows the path this build was configured with.
    manual.Tagged(Bold(QUILLSAFE_SYSTEM_CONFIG_DIR "/quillsafe.conf"),
                  Prose("the six fixed key strings and the default password (section [keys]). Every installation "
                        "that is to read the same notebooks must use the same values. Unless QUILLSAFE_CONFIG names "
                        "a file, $XDG_CONFIG_HOME/quillsafe/quillsafe.conf is read first when it exists, and the "
                        "file beside the programs last (a build tree)."));
    // Shown as written: the variable is not looked up, since the page is for every user and not
    // for the one who builds it.
    manual.Tagged(Bold("$XDG_CONFIG_HOME/quillsafe/preferences.conf"), Prose("the preferences."));
    manual.Tagged(Bold("$XDG_DATA_HOME/VOLRA QUILLSAFE/history/"),
                  Prose("the earlier versions of every notebook, enciphered as they were."));
}

// How a day with the window goes, menu by menu.
void AddWindowUse(ManualDocument& manual)
{
    // Opens its own section, so it can be called between any two others.
    manual.Section("USING THE WINDOW");
    // One tagged item per menu, named as the window shows it; a command that moves to another menu
    // has to move here by hand.
    manual.Tagged(Bold("FILE"),
                  Prose("New File makes a notebook and asks for its password; Open File opens one (Ctrl+O). New "
                        "Article (Ctrl+N) empties the editors; Save Article (Ctrl+S) writes the title and body into "
                        "the notebook, in the background, while you go on typing. Password Setting changes the "
                        "notebook's password; Print prints the article."));
    manual.Tagged(Bold("FORMAT"),
                  Prose("Bold, italic, underline and strikethrough, lists, indents and alignment, pictures, links "
                        "and tables, Replace within the article (Ctrl+H), and Spelling: on or off and the "
                        "languages of this notebook."));
    manual.Tagged(Bold("TOOLS"),
                  Prose("Find Next (F3) and Find Previous go through the matches of the last Search, which the "
                        "context menus of the index and the editors start: it finds articles by their title and "
                        "text, forgiving case and accents if you ask it to. Article History shows "
                        "the earlier versions of the article, or the deleted articles when none is chosen, and "
                        "restores any of them. Rename Article (F2), Replace in Notebook, Export, Import, Merge "
                        "Another Notebook, Preferences, and Lock (Ctrl+L), which hides everything until the "
                        "password is given again."));
    manual.Tagged(Bold("INFORMATION"), Prose("This manual, and the program's version, licence and source."));
    // A paragraph instead of another item, as it belongs to no single menu; in HTML it also ends
    // the list above.
    manual.Paragraph(Prose("Text typed and not yet saved is kept, enciphered, every few seconds; after a crash "
                           "the window offers it back when the notebook is opened again. Nothing the window shows "
                           "is ever written to a disk in clear."));
}

// {"quillsafe", "git"} becomes "quillsafe(1), git(1)", with only the names in bold. The comma is
// added before each page but the first, told by the text still being empty, so an empty list gives
// empty text.
ManualText SeeAlso(const std::vector<std::string>& pages)
{
    ManualText text;
    for (const std::string& page : pages) {
        if (!text.empty())
            text = text + Plain(", ");
        text = text + Bold(page) + Plain("(1)");
    }
    return text;
}

} // namespace

ManualDocument OfCli(const std::string& version)
{
    // The name does more than title the page: it is put in capitals in the roff header and begins
    // the ids in HTML, so it must differ from the window's manual. The last braces start the list
    // of blocks empty.
    ManualDocument manual{"quillsafe-cli", version, "the notebooks of VOLRA QUILLSAFE, for scripts", {}};
    manual.Section("SYNOPSIS");
    // Lines and not a paragraph, so that each way to call the program keeps a line of its own.
    manual.Lines({Bold("quillsafe-cli") + Plain(" [") + Italic("GLOBAL OPTIONS") + Plain("] ") + Italic("COMMAND")
                      + Plain(" [") + Italic("ARGUMENTS") + Plain("] [") + Italic("OPTIONS") + Plain("]"),
                  Bold("quillsafe-cli help") + Plain(" [") + Italic("COMMAND") + Plain("]"),
                  Bold("quillsafe-cli --version")});
    manual.Section("DESCRIPTION");
    manual.Paragraph(Prose("VOLRA QUILLSAFE keeps each notebook as one enciphered .SP file of articles: a plain-text "
                           "title and a rich-text body. quillsafe-cli does for scripts, backups and sync programs "
                           "what the window does, one command per job."));
    manual.Paragraph(Prose("Options go anywhere after the program's name, as --name value or --name=value; -- ends "
                           "them. A command refuses options that are not its own. - as a file reads standard input "
                           "or writes standard output where the command says so. With --json a command prints one "
                           "JSON object with \"version\": 1 and every key always present."));
    manual.Section("GLOBAL OPTIONS");
    // Listed straight under the section, without the indent a command's own options get.
    for (const OptionDefinition& option : CommandDefinitions::GlobalOptions())
        AddOption(manual, option);
    manual.Section("COMMANDS");
    for (const CommandDefinition& command : CommandDefinitions::Commands())
        AddCommand(manual, command);
    manual.Section("NOTES");
    for (const char* note : CommandDefinitions::Notes())
        manual.Paragraph(Prose(note));
    manual.Section("EXIT STATUS");
    manual.Paragraph(Prose("The same for every command; each command above says what they mean for it."));
    // The general meanings; AddCommand() has already given each command's own, which may be
    // narrower.
    AddExitStatuses(manual, CommandDefinitions::ExitStatuses());
    manual.Section("ENVIRONMENT");
    // Only the command-line program has this one, so it stands here and not in AddFiles(). It must
    // come first, because AddFiles() ends by leaving the page in FILES.
    manual.Tagged(Bold("QUILLSAFE_PASSWORD_COMMAND"),
                  Prose("the password command when --password-command is not given."));
    AddFiles(manual);
    manual.Section("SEE ALSO");
    manual.Paragraph(SeeAlso({"quillsafe", "git"}));
    return manual;
}

// Shares only AddFiles() and the small text helpers with the other manual; its options and
// statuses are written here, so a change to the window's command line must be repeated by hand.
ManualDocument OfWindow(const std::string& version)
{
    ManualDocument manual{"quillsafe", version, "a notebook of enciphered articles", {}};
    manual.Section("SYNOPSIS");
    manual.Lines({Bold("quillsafe") + Plain(" [") + Italic("NOTEBOOK") + Plain("]"), Bold("quillsafe --help"),
                  Bold("quillsafe --version")});
    manual.Section("DESCRIPTION");
    manual.Paragraph(Prose("VOLRA QUILLSAFE keeps each notebook as one enciphered .SP file of articles: a plain-text "
                           "title and a rich-text body. The window lists the titles of the open notebook and edits "
                           "the article chosen; it opens NOTEBOOK when one is named."));
    manual.Paragraph(Prose("Every save replaces the file atomically under a lock and keeps the version it replaces "
                           "in the history. The window locks itself after a time without input, when the desktop "
                           "locks and before the machine sleeps."));
    // Placed between the description and the options, so that daily use comes before the details
    // of starting the program.
    AddWindowUse(manual);
    manual.Section("OPTIONS");
    manual.Tagged(Bold("--help"), Prose("show the options and end."));
    manual.Tagged(Bold("--version"), Prose("show the program's version and end."));
    manual.Section("EXIT STATUS");
    manual.Tagged(Bold("0"), Prose("the window was closed."));
    manual.Tagged(Bold("1"),
                  Prose("the configuration file is missing or malformed (the message names it and the key)."));
    // Looks empty, but AddFiles() puts its first items under this heading before it opens FILES.
    manual.Section("ENVIRONMENT");
    AddFiles(manual);
    manual.Section("SEE ALSO");
    manual.Paragraph(SeeAlso({"quillsafe-cli"}));
    return manual;
}

} // namespace ManualPages
