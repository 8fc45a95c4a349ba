// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandDefinitions.h"

#include <algorithm>
#include <stdexcept>

namespace CommandDefinitions {

namespace {

using O = CliOptions;

// Holds the command line's vocabulary as tables: the options, the commands with their help texts
// and exit statuses, and the general notes. The parser and the help both read these tables, so
// what a command accepts and what its help lists come from the same row. A command refers to its
// options by name, and Option() resolves the name to the full definition. The tables are built on
// first use and then stay unchanged, so references and pointers into them remain valid while the
// program runs. The numbers are those of CliExitCode, written out again, and must be kept equal to
// it by hand.
constexpr std::pair<int, const char*> kUsage{2, "usage error"};
// Shared wording for status 3, for commands that read or write one notebook. A command whose 3
// covers something else writes its own entry instead, as create does for a file that cannot be
// written, or check for a damaged notebook. Changing this text changes the help of every command
// that uses it.
constexpr std::pair<int, const char*> kUnreadable{3, "the notebook is unreadable, undecipherable or unwritable"};
// For commands where a wrong password is the one reason for status 1: list, history and check.
// Where 1 has further reasons, as with show and its missing article, the row spells them out
// together.
constexpr std::pair<int, const char*> kRefusedPassword{1, "refused: wrong password"};

} // namespace

// The options accepted with every command and also without one. The list is a function's static
// rather than a global object, so it is built at the first call and a caller does not depend on
// the order in which source files are initialized. The order of the rows is the order in the help.
const std::vector<OptionDefinition>& GlobalOptions()
{
    // A row holds the name without dashes, the name of the value (nullptr for a flag), the help
    // text and the CliOptions member to fill. The second and fourth must agree: a value name goes
    // with an optional string, nullptr with a bool. The parser decides by the value name whether
    // to take the next word, while Fill decides by the member's type how to store it, so a bool
    // with a value name would swallow a word and drop it.
    static const std::vector<OptionDefinition> global = {
        {"password-stdin", nullptr, "read passwords from standard input, one per line", &O::passwordStdin},
        {"password-command", "CMD", "take the password from the first output line of CMD, run by /bin/sh",
         &O::passwordCommand},
        {"code-page", "NAME", "titles and passwords in this code page (any name iconv knows, such as CP932)",
         &O::codePage},
        {"help", nullptr, "show the help of the command, or the list of commands", &O::help},
        {"version", nullptr, "show the program's version", &O::version},
    };
    return global;
}

// The global options followed by those that belong to single commands. The parser's first pass
// uses the whole list to tell option values from positional words: in `--title list show nb` it
// knows that --title takes "list", which leaves "show" as the command.
const std::vector<OptionDefinition>& Options()
{
    // A lambda called on the spot lets the list be put together in steps and still be const
    // afterwards. It runs once, at the first call of Options().
    static const std::vector<OptionDefinition> all = [] {
        std::vector<OptionDefinition> options = GlobalOptions();
        // One row serves all the commands that name the option, so its help has to suit each of
        // them: --format is described for both export and import. What is typed and the member
        // filled may differ in name, as with --to and newTitle or --lang and languages. A row here
        // does not make an option usable by itself; a command must also list its name in
        // Commands(), or the second parse rejects it.
        const std::vector<OptionDefinition> ofCommands = {
            {"title", "TITLE", "the article's title", &O::title},
            {"to", "NEW", "the article's new title", &O::newTitle},
            {"body-file", "FILE", "the body as RTF, byte for byte (- for standard input)", &O::bodyFile},
            {"text-file", "FILE", "the body as plain UTF-8 text (- for standard input)", &O::textFile},
            {"position", "N", "the article at position N of list's order, from 1", &O::position},
            {"plain", nullptr, "the body as plain text instead of RTF", &O::plain},
            {"json", nullptr, "one JSON object for programs (see docs/json.md)", &O::json},
            {"format", "FORMAT",
             "rtf, txt, md or html: export's files per article (html or pdf to -), or what import reads from -",
             &O::format},
            {"articles", nullptr, "also each version's article count and changed titles (asks the password)",
             &O::articles},
            {"deleted", nullptr, "the deleted articles the kept versions still hold (asks the password)", &O::deleted},
            {"generation", "ID", "the kept version, as `history` names it", &O::generation},
            {"base", "BASE", "the common ancestor of the copies", &O::base},
            {"dry-run", nullptr, "show what would change, write nothing", &O::dryRun},
            {"conflicts", nullptr, "merge the sync programs' conflict copies beside the notebook", &O::conflicts},
            {"notebook-name", "NAME", "the notebook's name in the repository, for git's temporary files (%P)",
             &O::notebookName},
            {"embed-pictures", nullptr, "HTML pictures as data: addresses, not files in NAME.files/",
             &O::embedPictures},
            {"safety-copy", nullptr, "put back the copy an interrupted rewrite in place left", &O::safetyCopy},
            {"verbose", nullptr, "name every conflict copy, not only their count", &O::verbose},
            {"save", nullptr, "save the recovered text as an article \"T (recovered HH:MM)\"", &O::save},
            {"discard", nullptr, "let the recovered text go", &O::discard},
            {"ignore-case", nullptr, "find any case and width of the letters (Apples, APPLES, full-width)",
             &O::ignoreCase},
            {"ignore-accents", nullptr, "find letters with or without accents (marche finds Marché)",
             &O::ignoreAccents},
            {"regex", nullptr, "WORD is a regular expression (Perl-compatible, ^ and $ at every line)", &O::regex},
            {"titles", nullptr, "replace in the titles too", &O::titles},
            {"lang", "LIST", "the dictionaries' languages, comma-separated (en_US,de_DE)", &O::languages},
        };
        // The global rows stay in front, and Option() returns the first match. A command's option
        // that reused a global name would therefore be hidden behind the global one, so names have
        // to be unique across both lists.
        options.insert(options.end(), ofCommands.begin(), ofCommands.end());
        return options;
    }();
    return all;
}

// Looks up a name written in the tables, not one typed by the user; typed options go through the
// parser. That is why a miss throws instead of returning nothing: it means that a command's row
// names an option without a definition. A row with "languages" in place of "lang" would throw "no
// option --languages" when that command is parsed or its help is shown.
const OptionDefinition& Option(const std::string& name)
{
    const auto& options = Options();
    const auto found = std::find_if(options.begin(), options.end(), [&](const auto& o) { return o.name == name; });
    // A plain logic_error, not the std::invalid_argument that a malformed command line raises.
    // invalid_argument derives from logic_error, so a handler for usage errors alone does not take
    // a mistake in the tables for one.
    if (found == options.end())
        throw std::logic_error("no option --" + name);
    return *found;
}

// A row holds the command's name, its synopses, the summary for the overview, the description, the
// names of its options and its exit statuses. The option names decide what the parser accepts. The
// synopses and exit statuses are text for the help and enforce nothing, so a change to an option
// needs both the list and the synopsis edited. The number of positional arguments is not checked
// from here either.
const std::vector<CommandDefinition>& Commands()
{
    // The order of the rows is the order in the overview, and the order of the option names is
    // that of the command's help. For `delete`, the list {"title"} plus the five global options
    // makes six that the parser knows, so `delete nb --json` fails. Synopses leave out the program
    // and command name, which the help puts in front. Neighbouring string literals are joined by
    // the compiler: a piece needs its own space at the end, and a lost comma between summary and
    // description would fuse the two.
    static const std::vector<CommandDefinition> commands = {
        {"create",
         {"NOTEBOOK"},
         "make an empty notebook (no password yet)",
         "Makes an empty notebook, readable by its owner only. It has no password until set-password gives it one.",
         {},
         {{0, "made"}, {1, "refused: the file exists"}, kUsage, {3, "the file cannot be written"}}},
        {"set-password",
         {"NOTEBOOK"},
         "give the notebook a password; prints 1 or 0",
         "Asks for the new password twice (once with --password-stdin) and prints an estimate of its strength on "
         "standard error. Prints 1 when the password was set, 0 when the notebook has another one.",
         {},
         {{0, "set"}, {1, "refused: another password, or the two passwords differ"}, kUsage, kUnreadable}},
        {"verify",
         {"NOTEBOOK"},
         "check a password; prints 0 (no password check), 1 (refused), 2 (accepted)",
         "Asks for a password and prints whether it opens the notebook: 0 for a notebook without a password "
         "check, 1 when it is refused, 2 when it is accepted.",
         {},
         {{0, "accepted, or the notebook has no password"}, {1, "not verified: wrong password"}, kUsage, kUnreadable}},
        {"list",
         {"NOTEBOOK [--json]"},
         "the titles, in the notebook's order",
         "Prints the titles, one a line. Control characters in a title are shown as escapes; --json gives them "
         "exactly. A title that is no text in the notebook's encoding (or holds a zero byte) is shown as "
         "\"(unreadable title N)\", N its position, with a warning on standard error.",
         {"json"},
         {{0, "listed"}, kRefusedPassword, kUsage, kUnreadable}},
        {"show",
         {"NOTEBOOK --title TITLE [--plain]", "NOTEBOOK --position N [--plain]"},
         "the body as stored (RTF), or as plain text",
         "Writes the article's body to standard output as stored (RTF), or with --plain as plain text. When "
         "several articles have the title, show refuses and names their positions; --position N chooses one "
         "(with --title too, only if it has that title).",
         {"title", "position", "plain"},
         {{0, "shown"}, {1, "refused: wrong password or no such article"}, kUsage, kUnreadable}},
        {"save",
         {"NOTEBOOK --title TITLE --body-file FILE", "NOTEBOOK --title TITLE --text-file FILE"},
         "save a file as the article's body",
         "Saves FILE's bytes as the body (RTF) with --body-file, or FILE's plain text with --text-file; - reads "
         "standard input. An empty title is replaced by the time. Prints the title saved.",
         {"title", "body-file", "text-file"},
         {{0, "saved"}, {1, "refused: wrong password or a body that cannot be stored"}, kUsage, kUnreadable}},
        {"delete",
         {"NOTEBOOK --title TITLE"},
         "delete the article",
         "Deletes the article with that title.",
         {"title"},
         {{0, "deleted"}, {1, "refused: wrong password or no such article"}, kUsage, kUnreadable}},
        {"rename",
         {"NOTEBOOK --title OLD --to NEW"},
         "give an article a new title",
         "Gives the article titled OLD the title NEW in one write; its body and its place in the list stay. "
         "Refused when another article is titled NEW.",
         {"title", "to"},
         {{0, "renamed"}, {1, "refused: wrong password, no such article, or NEW taken or empty"}, kUsage, kUnreadable}},
        {"search",
         {"NOTEBOOK WORD [--ignore-case] [--ignore-accents] [--regex] [--json]"},
         "titles of the articles containing WORD",
         "Prints the titles of the articles whose title or body's plain text holds WORD: exactly as typed, unless "
         "--ignore-case, --ignore-accents or --regex forgive more. --json also gives where each match is.",
         {"ignore-case", "ignore-accents", "regex", "json"},
         {{0, "found"},
          {1, "nothing found, or wrong password"},
          {2, "usage error, or a regular expression that cannot be used"},
          kUnreadable}},
        {"replace",
         {"NOTEBOOK FIND REPLACEMENT [--ignore-case] [--ignore-accents] [--regex] [--titles] [--dry-run] [--json]"},
         "replace FIND in every body (and title) in one write",
         "Replaces FIND in the bodies of all articles, keeping the formatting around it, and with --titles in their "
         "titles, all in one write (one version in the history). FIND is taken as search takes WORD; after --regex "
         "the replacement may hold the expression's groups as \\1 or $1. A title that would be empty or taken by "
         "another article is kept and named on standard error. Prints each article changed and its number of "
         "replacements; --dry-run writes nothing.",
         {"ignore-case", "ignore-accents", "regex", "titles", "dry-run", "json"},
         {{0, "replaced (or, with --dry-run, would replace)"},
          {1, "nothing found, or wrong password"},
          {2, "usage error, or a regular expression that cannot be used"},
          kUnreadable}},
        {"spell",
         {"NOTEBOOK [--title TITLE] [--lang en_US,de_DE] [--json]"},
         "misspelled words of every body (or one)",
         "Lists the words of each body's plain text (or, with --title, of that article's) that none of the "
         "dictionaries knows, nor the notebook's personal dictionary. The languages are those the window chose for "
         "the notebook (English until chosen), or --lang's; a word is right when any of them knows it.",
         {"title", "lang", "json"},
         {{0, "no misspelled word"},
          {1, "misspelled words listed, no such article, or wrong password"},
          {2, "usage error, or a language without an installed dictionary"},
          kUnreadable}},
        {"change-password",
         {"NOTEBOOK"},
         "re-encipher under a new password",
         "Asks for the current password and the new one (twice, once with --password-stdin) and enciphers every "
         "article anew under it, in one write.",
         {},
         {{0, "changed"}, {1, "refused: wrong password, or the two passwords differ"}, kUsage, kUnreadable}},
        {"export",
         {"NOTEBOOK FOLDER --format FORMAT [--embed-pictures] [--json]",
          "NOTEBOOK FILE.html|FILE.pdf [--embed-pictures] [--json]", "NOTEBOOK - --format html|pdf"},
         "write the articles out, not enciphered",
         "Writes one file per article into FOLDER in FORMAT (rtf, txt, md or html), or the whole notebook as one "
         "HTML page or PDF with a table of contents; - writes that page (its pictures inside) or PDF to standard "
         "output. The files are not enciphered; they are readable by their owner only. Prints the files written.",
         {"format", "embed-pictures", "json"},
         {{0, "exported"},
          {1, "refused: wrong password, or the destination exists"},
          kUsage,
          {3, "the notebook is unreadable or undecipherable, or the files cannot be written"}}},
        {"import",
         {"NOTEBOOK PATH... [--json]", "NOTEBOOK - [--title TITLE] [--format FORMAT] [--json]"},
         "append files, folders and CherryTree documents as articles",
         "Appends .txt .md .html .htm .rtf files, folders of them and CherryTree documents (.ctd, .ctb). - reads one "
         "article from standard input: plain text unless --format says rtf, md or html, titled --title or by the time. "
         "A title already present gets \" (2)\". Prints the titles given.",
         {"title", "format", "json"},
         {{0, "imported"},
          {1, "refused: wrong password, or a file of a kind, size or depth that cannot be imported"},
          kUsage,
          {3, "the notebook or a file is missing, unreadable, undecipherable or unwritable"}}},
        {"history",
         {"NOTEBOOK [--articles] [--json]", "NOTEBOOK --deleted [--json]"},
         "kept versions, newest first",
         "Lists the kept earlier versions of the notebook, newest first (id, time, size); with --articles their "
         "article counts and the titles that differ from the next newer version. With --deleted it lists instead "
         "the articles that are no longer in the notebook but in a kept version: title and the newest version "
         "holding it, which restore --title puts back.",
         {"articles", "deleted", "json"},
         {{0, "listed"}, kRefusedPassword, kUsage, kUnreadable}},
        {"restore",
         {"NOTEBOOK --generation ID", "NOTEBOOK --generation ID --title TITLE", "NOTEBOOK --title TITLE",
          "NOTEBOOK --safety-copy"},
         "put a kept version, or one article of it, back",
         "Puts that whole version back, or with --title only that article's body; a deleted article comes back as "
         "a live one. With --title alone it puts back the deleted article of that title from the newest version "
         "holding it. The version replaced is kept too, so a restore can be undone. With --safety-copy it puts back "
         "the whole copy that an interrupted rewrite in place left.",
         {"generation", "title", "safety-copy"},
         {{0, "restored"}, {1, "refused: wrong password, no such version or article"}, kUsage, kUnreadable}},
        {"check",
         {"NOTEBOOK [--json]"},
         "sound (0), wrong password (1) or what is damaged (3)",
         "Says whether the notebook is sound, the password is wrong, or what is damaged: the password check, "
         "single articles or the file's outer layer.",
         {"json"},
         {{0, "sound"}, kRefusedPassword, kUsage, {3, "damaged or unreadable"}}},
        {"salvage",
         {"DAMAGED OUT"},
         "recover the intact articles into a new notebook OUT",
         "Reads the damaged file block by block and writes every article whose cipher blocks survived to the new "
         "notebook OUT, under the same password. The damaged file is left as it is.",
         {},
         {{0, "salvaged"}, {1, "refused: wrong password, or OUT exists"}, kUsage, kUnreadable}},
        {"merge",
         {"[--base BASE] [--dry-run] [--json] [--verbose] TARGET OTHER...", "--conflicts [--dry-run] [--json] NOTEBOOK",
          "--notebook-name %P --base %O %A %B"},
         "merge copies of a notebook article by article",
         "Merges the other copies into TARGET, article by article, or with --conflicts the sync programs' "
         "conflict copies beside NOTEBOOK (moved into its history folder afterwards). Each password given is "
         "tried on every notebook. As git's merge driver, --notebook-name %P names the conflict copies by the branch "
         "merged in and the notebook in prompts and messages. Conflict copies made are counted in one line; "
         "--verbose names each.",
         {"base", "dry-run", "json", "conflicts", "notebook-name", "verbose"},
         {{0, "merged"},
          {1, "conflict copies were made"},
          kUsage,
          {3, "a notebook is unreadable or no password opens it"}}},
        {"conflicts",
         {"NOTEBOOK [--json]"},
         "list the sync programs' conflict copies beside it",
         "Lists the conflict copies that Syncthing, Nextcloud, ownCloud or Dropbox left beside the notebook.",
         {"json"},
         {{0, "listed"}, kUsage, kUnreadable}},
        {"recover",
         {"NOTEBOOK [--json]", "NOTEBOOK --save [--json]", "NOTEBOOK --discard [--json]"},
         "text typed in the window and never saved, kept for recovery",
         "Lists the text that the window kept of an article changed and not saved when it ended without a save "
         "(a crash, a kill, a logout): its title, when it was changed, the article it was opened from. --save "
         "appends it as an article \"T (recovered HH:MM)\" and lets the kept text go; --discard lets it go. "
         "Text kept under another password asks for that password once. Kept text that cannot be read is set aside "
         "beside it (.damaged-TIME), never deleted.",
         {"json", "save", "discard"},
         {{0, "listed (also when there is nothing), saved or discarded"},
          {1, "refused: wrong password, or the kept text is under another password"},
          kUsage,
          {3, "the notebook is unreadable or unwritable, or the kept text is damaged"}}},
        {"help",
         {"[COMMAND]"},
         "the list of commands, or one command's help",
         "Shows the list of commands, or the synopsis, options and exit statuses of COMMAND.",
         {},
         {{0, "shown"}, {2, "no such command"}}},
    };
    return commands;
}

// Looks up a command as typed by the user, so an unknown name is an ordinary result and comes back
// as nullptr, which the caller must test: the parser turns it into "unknown command", the help
// into a usage error. The pointer leads into the static table; the caller does not own it. Options
// are searched separately, so the command `save` and recover's option --save do not collide.
const CommandDefinition* Find(const std::string& name)
{
    const auto& commands = Commands();
    // The whole name has to match, case included: neither `List` nor the abbreviation `li` finds
    // `list`.
    const auto found = std::find_if(commands.begin(), commands.end(), [&](const auto& c) { return c.name == name; });
    // The end test comes first because the end iterator must not be dereferenced, not even to take
    // an address.
    return found == commands.end() ? nullptr : &*found;
}

// The general meaning of each status, printed in the overview; the help of one command prints the
// statuses of its own row instead. These texts gather the reasons of many commands, so the row is
// the more exact source: for search, 1 is nothing found or a wrong password, for merge it is that
// conflict copies were made.
const std::vector<std::pair<int, const char*>>& ExitStatuses()
{
    static const std::vector<std::pair<int, const char*>> statuses = {
        {0, "done, found, sound"},
        {1,
         "refused, nothing found, not verified (wrong password, no such article, file exists, a password command "
         "that failed)"},
        {2, "usage error"},
        {3, "a notebook or file unreadable, undecipherable, damaged or unwritable"},
    };
    return statuses;
}

// Paragraphs that the overview prints between the global options and the exit statuses, each after
// a blank line. They concern more than one command, so the help of a single command does not show
// them.
const std::vector<const char*>& Notes()
{
    // A comma ends a paragraph; the literals before it are one string. The line breaks seen here
    // do not reach the output, since the help splits the text at white space and wraps it anew at
    // 78 characters. For the same reason extra spaces or a newline inside a note would be lost, so
    // a separate paragraph needs its own entry.
    static const std::vector<const char*> notes = {
        "Passwords are read from the terminal without echo, one per line from standard input with "
        "--password-stdin, or from the first output line of --password-command CMD (or "
        "$QUILLSAFE_PASSWORD_COMMAND), run by /bin/sh; never from the command line. A merge tries each password on "
        "every notebook.",
        "Titles and passwords are UTF-8; a notebook written on Windows, whose password only opens it in the \"legacy "
        "code page\" preference (Windows-1252 unless set), is read and written in that code page. --code-page NAME "
        "(any name iconv knows, such as CP932) uses that code page alone.",
        "Exported files are not enciphered; they are created readable by their owner only.",
    };
    return notes;
}

} // namespace CommandDefinitions
