// SPDX-License-Identifier: GPL-3.0-or-later
#include "ManualPages.h"

#include "cli/CommandDefinitions.h"

#include <cctype>
#include <sstream>
#include <utility>
#include <vector>

namespace ManualPages {

namespace {

// Text as roff shows it: a backslash and a dash as themselves, `code` in bold,
// and no line taken for a request.
std::string Roff(const std::string& text)
{
    std::string out;
    bool bold = false;
    for (const char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else if (c == '`')
            out += (bold = !bold) ? "\\fB" : "\\fR";
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\''))
        out.insert(0, "\\&");
    return out;
}

std::string Bold(const std::string& text) { return "\\fB" + Roff(text) + "\\fR"; }

void PutHeader(std::ostream& out, const std::string& name, const std::string& version, const std::string& purpose)
{
    std::string upper = name;
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    out << ".TH " << Roff(upper) << " 1 \"\" \"quillsafe " << Roff(version) << "\" \"User Commands\"\n"
        << ".SH NAME\n"
        << Roff(name) << " \\- " << Roff(purpose) << "\n";
}

void PutParagraph(std::ostream& out, const std::string& text) { out << ".PP\n" << Roff(text) << "\n"; }

void PutTagged(std::ostream& out, const std::string& tag, const std::string& text)
{
    out << ".TP\n" << tag << "\n" << Roff(text) << "\n";
}

void PutOption(std::ostream& out, const OptionDefinition& option)
{
    std::string tag = Bold(std::string("--") + option.name);
    if (option.valueName)
        tag += " \\fI" + Roff(option.valueName) + "\\fR";
    PutTagged(out, tag, option.help);
}

void PutExitStatuses(std::ostream& out, const std::vector<std::pair<int, const char*>>& statuses)
{
    for (const auto& [code, meaning] : statuses)
        PutTagged(out, Bold(std::to_string(code)), meaning);
}

void PutCommand(std::ostream& out, const CommandDefinition& command)
{
    out << ".SS " << Roff(command.name) << "\n.nf\n";
    for (const char* synopsis : command.synopses)
        out << Bold(std::string("quillsafe-cli ") + command.name) << " " << Roff(synopsis) << "\n";
    out << ".fi\n";
    PutParagraph(out, command.description);
    if (!command.options.empty()) {
        out << ".PP\nOptions:\n.RS\n";
        for (const char* name : command.options)
            PutOption(out, CommandDefinitions::Option(name));
        out << ".RE\n";
    }
    out << ".PP\nExit status:\n.RS\n";
    PutExitStatuses(out, command.exits);
    out << ".RE\n";
}

// Where both programs find their configuration and keep their state.
void PutFilesAndEnvironment(std::ostream& out)
{
    out << ".SH ENVIRONMENT\n";
    PutTagged(out, Bold("QUILLSAFE_CONFIG"), "the configuration file to read instead of the shipped one.");
    PutTagged(out, Bold("QUILLSAFE_PREFERENCES"), "the preferences file to use instead of the usual one.");
    PutTagged(out, Bold("XDG_CONFIG_HOME"), "where the preferences are kept (~/.config unless set).");
    PutTagged(out, Bold("XDG_DATA_HOME"),
              "where the working folder and the history are kept (~/.local/share unless set).");
    out << ".SH FILES\n";
    PutTagged(out, Bold(QUILLSAFE_SYSTEM_CONFIG_DIR "/quillsafe.conf"),
              "the six fixed key strings and the default password (section [keys]). Every installation that is to "
              "read the same notebooks must use the same values. Unless QUILLSAFE_CONFIG names a file, "
              "$XDG_CONFIG_HOME/quillsafe/quillsafe.conf is read first when it exists, and the file beside the "
              "programs last (a build tree).");
    PutTagged(out, Bold("$XDG_CONFIG_HOME/quillsafe/preferences.conf"), "the preferences.");
    PutTagged(out, Bold("$XDG_DATA_HOME/VOLRA QUILLSAFE/history/"),
              "the earlier versions of every notebook, enciphered as they were.");
}

} // namespace

std::string OfCli(const std::string& version)
{
    std::ostringstream out;
    PutHeader(out, "quillsafe-cli", version, "the notebooks of VOLRA QUILLSAFE, for scripts");
    out << ".SH SYNOPSIS\n.nf\n"
        << Bold("quillsafe-cli") << " [\\fIGLOBAL OPTIONS\\fR] \\fICOMMAND\\fR [\\fIARGUMENTS\\fR] [\\fIOPTIONS\\fR]\n"
        << Bold("quillsafe-cli help") << " [\\fICOMMAND\\fR]\n"
        << Bold("quillsafe-cli --version") << "\n.fi\n"
        << ".SH DESCRIPTION\n";
    PutParagraph(out,
                 "VOLRA QUILLSAFE keeps each notebook as one enciphered .SP file of articles: a plain-text title "
                 "and a rich-text body. quillsafe-cli does for scripts, backups and sync programs what the "
                 "window does, one command per job.");
    PutParagraph(out,
                 "Options go anywhere after the program's name, as --name value or --name=value; -- ends them. "
                 "A command refuses options that are not its own. - as a file reads standard input or writes "
                 "standard output where the command says so. With --json a command prints one JSON object "
                 "with \"version\": 1 and every key always present.");
    out << ".SH GLOBAL OPTIONS\n";
    for (const OptionDefinition& option : CommandDefinitions::GlobalOptions())
        PutOption(out, option);
    out << ".SH COMMANDS\n";
    for (const CommandDefinition& command : CommandDefinitions::Commands())
        PutCommand(out, command);
    out << ".SH NOTES\n";
    for (const char* note : CommandDefinitions::Notes())
        PutParagraph(out, note);
    out << ".SH EXIT STATUS\n";
    PutParagraph(out, "The same for every command; each command above says what they mean for it.");
    PutExitStatuses(out, CommandDefinitions::ExitStatuses());
    out << ".SH ENVIRONMENT\n";
    PutTagged(out, Bold("QUILLSAFE_PASSWORD_COMMAND"), "the password command when --password-command is not given.");
    PutFilesAndEnvironment(out);
    out << ".SH SEE ALSO\n" << Bold("quillsafe") << "(1), " << Bold("git") << "(1)\n";
    return out.str();
}

std::string OfWindow(const std::string& version)
{
    std::ostringstream out;
    PutHeader(out, "quillsafe", version, "a notebook of enciphered articles");
    out << ".SH SYNOPSIS\n.nf\n"
        << Bold("quillsafe") << " [\\fINOTEBOOK\\fR]\n"
        << Bold("quillsafe --help") << "\n"
        << Bold("quillsafe --version") << "\n.fi\n"
        << ".SH DESCRIPTION\n";
    PutParagraph(out,
                 "VOLRA QUILLSAFE keeps each notebook as one enciphered .SP file of articles: a plain-text title "
                 "and a rich-text body. The window lists the titles of the open notebook and edits the article "
                 "chosen; it opens NOTEBOOK when one is named.");
    PutParagraph(out,
                 "Every save replaces the file atomically under a lock and keeps the version it replaces in the "
                 "history. The window locks itself after a time without input, when the desktop locks and "
                 "before the machine sleeps.");
    out << ".SH OPTIONS\n";
    PutTagged(out, Bold("--help"), "show the options and end.");
    PutTagged(out, Bold("--version"), "show the program's version and end.");
    out << ".SH EXIT STATUS\n";
    PutTagged(out, Bold("0"), "the window was closed.");
    PutTagged(out, Bold("1"), "the configuration file is missing or malformed (the message names it and the key).");
    PutFilesAndEnvironment(out);
    out << ".SH SEE ALSO\n" << Bold("quillsafe-cli") << "(1)\n";
    return out.str();
}

} // namespace ManualPages
