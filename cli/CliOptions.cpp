// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliOptions.h"

#include <stdexcept>

const char* const kCliUsage =
    "usage: quillsafe-cli [--password-stdin | --password-command CMD] [--code-page NAME] COMMAND NOTEBOOK [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  create NOTEBOOK                         make an empty notebook (no password yet)\n"
    "  set-password NOTEBOOK                   give the notebook a password; prints 1 or 0\n"
    "  verify NOTEBOOK                         prints 0 (no password check), 1 (refused), 2 (accepted)\n"
    "  list NOTEBOOK [--json]                  the titles, in the notebook's order\n"
    "  show NOTEBOOK --title T [--plain]       the body as stored (RTF), or as plain text\n"
    "  save NOTEBOOK --title T --body-file F   save F's bytes as the body (RTF)\n"
    "  save NOTEBOOK --title T --text-file F   save F's plain text as the body\n"
    "  delete NOTEBOOK --title T               delete the article\n"
    "  search NOTEBOOK WORD                    titles of the articles containing WORD\n"
    "  change-password NOTEBOOK                re-encipher under a new password\n"
    "  export NOTEBOOK FOLDER --format F       one file per article, F: rtf, txt, md or html\n"
    "         [--embed-pictures]               HTML pictures as data: addresses, not NAME.files/\n"
    "  export NOTEBOOK FILE.html|FILE.pdf      the whole notebook in one file, with contents\n"
    "  import NOTEBOOK PATH...                 append .txt .md .html .htm .rtf files, folders of\n"
    "                                          them and CherryTree documents (.ctd, .ctb)\n"
    "  history NOTEBOOK [--articles] [--json]  kept versions, newest first; with --articles (asks the\n"
    "                                          password) their article counts and changed titles\n"
    "  restore NOTEBOOK --generation ID        put that whole version back (the current one is kept)\n"
    "  restore NOTEBOOK --generation ID --title T   put back that article's body from that version\n"
    "  restore NOTEBOOK --safety-copy          put back the copy an interrupted rewrite in place left\n"
    "  check NOTEBOOK [--json]                 sound (0), wrong password (1) or what is damaged (3)\n"
    "  salvage DAMAGED OUT                     recover the intact articles into a new notebook OUT\n"
    "  merge [--base BASE] [--dry-run] [--json] [--verbose] TARGET OTHER...\n"
    "                                          merge copies of a notebook into TARGET, article by\n"
    "                                          article; exit 1 when conflict copies were made\n"
    "                                          (counted in one line; --verbose names each)\n"
    "  merge --notebook-name %P --base %O %A %B  as git's merge driver: copies named by the branch\n"
    "  merge --conflicts [--dry-run] NOTEBOOK  merge the sync programs' conflict copies beside it\n"
    "  conflicts NOTEBOOK [--json]             list the sync programs' conflict copies beside it\n"
    "\n"
    "Passwords are read from the terminal without echo, one per line from\n"
    "standard input with --password-stdin, or from the first output line of\n"
    "--password-command CMD (or $QUILLSAFE_PASSWORD_COMMAND), run by /bin/sh;\n"
    "never from the command line. A merge tries each password on every notebook.\n"
    "Titles and passwords are UTF-8; a notebook written on Windows, whose password\n"
    "only opens it in the \"legacy code page\" preference (Windows-1252 unless set),\n"
    "is read and written in that code page. --code-page NAME (any name iconv knows,\n"
    "such as CP932) uses that code page alone.\n"
    "Exported files are not enciphered; they are created readable by their owner only.\n"
    "Exit status: 0 done, 1 refused, 2 usage error, 3 notebook unreadable or unwritable.\n";

namespace {

std::string ValueOf(const std::vector<std::string>& words, std::size_t& i)
{
    if (i + 1 >= words.size())
        throw std::invalid_argument("option " + words[i] + " needs a value");
    return words[++i];
}

} // namespace

CliOptions ParseCliOptions(const std::vector<std::string>& words)
{
    CliOptions options;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--password-stdin")
            options.passwordStdin = true;
        else if (word == "--json")
            options.json = true;
        else if (word == "--dry-run")
            options.dryRun = true;
        else if (word == "--conflicts")
            options.conflicts = true;
        else if (word == "--embed-pictures")
            options.embedPictures = true;
        else if (word == "--base")
            options.base = ValueOf(words, i);
        else if (word == "--notebook-name")
            options.notebookName = ValueOf(words, i);
        else if (word == "--password-command")
            options.passwordCommand = ValueOf(words, i);
        else if (word == "--plain")
            options.plain = true;
        else if (word == "--help" || word == "-h")
            options.help = true;
        else if (word == "--title")
            options.title = ValueOf(words, i);
        else if (word == "--body-file")
            options.bodyFile = ValueOf(words, i);
        else if (word == "--text-file")
            options.textFile = ValueOf(words, i);
        else if (word == "--format")
            options.format = ValueOf(words, i);
        else if (word == "--generation")
            options.generation = ValueOf(words, i);
        else if (word == "--code-page")
            options.codePage = ValueOf(words, i);
        else if (word == "--articles")
            options.articles = true;
        else if (word == "--safety-copy")
            options.safetyCopy = true;
        else if (word == "--verbose")
            options.verbose = true;
        else if (word.size() > 1 && word[0] == '-' && word != "--")
            throw std::invalid_argument("unknown option " + word);
        else if (options.command.empty())
            options.command = word;
        else
            options.arguments.push_back(word);
    }
    return options;
}
