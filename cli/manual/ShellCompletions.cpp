// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShellCompletions.h"

#include "cli/CommandDefinitions.h"

#include <sstream>
#include <string_view>
#include <vector>

namespace ShellCompletions {

namespace {

using CommandDefinitions::Commands;
using CommandDefinitions::GlobalOptions;
using CommandDefinitions::Option;

// Builds the completion scripts of three shells as strings. Bash, Zsh and Fish walk the command
// and option tables of CommandDefinitions and splice the names they find, joined or quoted as the
// shell needs, into script text. Two conventions in those tables steer what is offered: an
// option's value name chooses between files, notebooks and no suggestion, and PATH in a synopsis
// marks a command that takes any file. The functions here keep no state between calls.
const char* const kHeader = "quillsafe-cli; made from its table of commands at build time, not to be edited.\n";

// What an option's value is completed with.
enum class ValueKind { None, File, Notebook, Other };

// Goes by the exact value name: FILE and BASE have completions of their own, any other name is
// Other, and an option without a value name is a plain flag.
ValueKind ValueOf(const OptionDefinition& option)
{
    if (!option.valueName)
        return ValueKind::None;
    // Copied into a string so that == compares the text and not the pointers.
    const std::string value = option.valueName;
    if (value == "FILE")
        return ValueKind::File;
    if (value == "BASE")
        return ValueKind::Notebook;
    return ValueKind::Other;
}

std::string Joined(const std::vector<std::string>& words, const std::string& separator = " ")
{
    std::string out;
    // The separator goes before a word once there is text, so "a" and "b" with "|" give "a|b", and
    // an empty list gives "".
    for (const std::string& word : words)
        out += (out.empty() ? "" : separator) + word;
    return out;
}

std::vector<std::string> CommandNames()
{
    std::vector<std::string> names;
    for (const CommandDefinition& command : Commands())
        names.emplace_back(command.name);
    return names;
}

// Commands whose arguments after the notebook are any files and folders
// (their synopsis says PATH), not notebooks.
bool TakesAnyFile(const CommandDefinition& command)
{
    // One synopsis with PATH is enough, even if the command's other forms take none.
    for (const std::string_view synopsis : command.synopses)
        if (synopsis.find("PATH") != std::string_view::npos)
            return true;
    return false;
}

std::vector<std::string> CommandsTakingAnyFile()
{
    std::vector<std::string> names;
    for (const CommandDefinition& command : Commands())
        if (TakesAnyFile(command))
            names.emplace_back(command.name);
    return names;
}

// The tables hold option names without dashes; this adds them, so "x" becomes "--x".
std::vector<std::string> Dashed(const std::vector<const char*>& names)
{
    std::vector<std::string> dashed;
    for (const char* name : names)
        dashed.push_back(std::string("--") + name);
    return dashed;
}

std::vector<const char*> GlobalNames()
{
    std::vector<const char*> names;
    for (const OptionDefinition& option : GlobalOptions())
        names.push_back(option.name);
    return names;
}

// The options (global ones too) whose value is of `kind`.
std::vector<std::string> OptionsWithValue(ValueKind kind)
{
    std::vector<std::string> names;
    for (const OptionDefinition& option : CommandDefinitions::Options())
        if (ValueOf(option) == kind)
            names.push_back(std::string("--") + option.name);
    return names;
}

std::vector<std::string> OptionsTakingValues()
{
    std::vector<std::string> names;
    // Every kind but None must be listed here. Bash skips the values of these options while it
    // looks for the command, and would take the value of an option left out for the command's
    // name.
    for (const ValueKind kind : {ValueKind::File, ValueKind::Notebook, ValueKind::Other})
        for (std::string& name : OptionsWithValue(kind))
            names.push_back(std::move(name));
    return names;
}

// Text in single quotes for a POSIX shell, or for fish (which escapes inside them).
std::string ShellQuoted(const std::string& text)
{
    std::string out = "'";
    // Nothing can be escaped inside POSIX single quotes, so a quote closes the string, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string FishQuoted(const std::string& text)
{
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "'";
}

// zsh's _arguments and _describe give [ ] : and \ a meaning of their own.
std::string ZshDescription(const std::string& text)
{
    // This is the inner of two layers: callers pass the result through ShellQuoted, the shell
    // takes off the quotes, and zsh's functions then read these backslashes. "a: b" becomes "a\:
    // b".
    std::string out;
    for (const char c : text) {
        if (c == '[' || c == ']' || c == ':' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

// One option as zsh's _arguments takes it: name, description, value and its completion.
std::string ZshOptionArgument(const OptionDefinition& option)
{
    // A flag gives '--name[help]'. An option with a FILE value gives '--name=[help]:FILE:_files',
    // where the = lets the value follow in the same word or the next one.
    std::string argument = std::string("--") + option.name;
    if (!option.valueName)
        return ShellQuoted(argument + "[" + ZshDescription(option.help) + "]");
    const ValueKind kind = ValueOf(option);
    // A single space as the action tells _arguments that a value is required but that there is
    // nothing to suggest for it.
    const std::string action = kind == ValueKind::File ? "_files"
        : kind == ValueKind::Notebook                  ? "_files -g \"*.SP\""
                                                       : " ";
    return ShellQuoted(argument + "=[" + ZshDescription(option.help) + "]:" + option.valueName + ":" + action);
}

} // namespace

// The script first finds the command, then tries in turn the value of the option before the
// cursor, a word that begins with a dash, and the command's arguments. The joined lists stand as
// case patterns, so each needs at least one name. To skip a value in "--name=value cmd", i moves
// from 1 to 3 and the loop's own step brings it to cmd at 4. The notebooks helper reads cur from
// its caller through bash's dynamic scope.
std::string Bash()
{
    std::ostringstream out;
    out << "# bash completion for " << kHeader << R"(
_quillsafe_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
    # --name=value reaches us as three words: --name, = and value.
    [[ $prev == = ]] && prev=${COMP_WORDS[COMP_CWORD-2]}
    [[ $cur == = ]] && cur=
    local command= word i
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        case $word in
        )"
        << Joined(OptionsTakingValues(), "|") << R"()
            if [[ ${COMP_WORDS[i+1]} == = ]]; then ((i += 2)); else ((i++)); fi ;;
        -*) ;;
        *) command=$word; break ;;
        esac
    done
    case $prev in
    )" << Joined(OptionsWithValue(ValueKind::File), "|")
        << R"()
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return ;;
    )" << Joined(OptionsWithValue(ValueKind::Notebook), "|")
        << R"()
        _quillsafe_cli_notebooks
        return ;;
    )" << Joined(OptionsWithValue(ValueKind::Other), "|")
        << R"()
        COMPREPLY=()
        return ;;
    esac
    if [[ $cur == -?* ]]; then
        local options=")"
        << Joined(Dashed(GlobalNames())) << R"("
        case $command in
)";
    // A command without options gets no case arm, and the global options alone are offered.
    for (const CommandDefinition& command : Commands())
        if (!command.options.empty())
            out << "        " << command.name << ") options+=\" " << Joined(Dashed(command.options)) << "\" ;;\n";
    out << R"(        esac
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
        return
    fi
    case $command in
    ''|help) mapfile -t COMPREPLY < <(compgen -W ")"
        << Joined(CommandNames()) << R"(" -- "$cur") ;;
    )" << Joined(CommandsTakingAnyFile(), "|")
        << R"()
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur") ;;
    *) _quillsafe_cli_notebooks ;;
    esac
}

# Notebooks (.SP files) and the folders that may hold them.
_quillsafe_cli_notebooks()
{
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -X '!*.SP' -- "$cur"; compgen -d -- "$cur")
}

complete -F _quillsafe_cli quillsafe-cli
)";
    return out.str();
}

std::string Zsh()
{
    std::ostringstream out;
    // The #compdef tag has to be on the first line, where zsh's compinit looks for it, so the
    // header comes second.
    out << "#compdef quillsafe-cli\n# zsh completion for " << kHeader
        << "\n_quillsafe-cli()\n{\n    local -a global commands\n    global=(\n";
    for (const OptionDefinition& option : GlobalOptions())
        out << "        " << ZshOptionArgument(option) << "\n";
    out << "    )\n    commands=(\n";
    for (const CommandDefinition& command : Commands())
        out << "        " << ShellQuoted(std::string(command.name) + ":" + ZshDescription(command.summary)) << "\n";
    // The two colons in '*::argument' make zsh narrow words to the remaining arguments, which is
    // why the command's name is found in $words[1].
    out << R"(    )
    local curcontext=$curcontext state state_descr line
    typeset -A opt_args
    _arguments -C $global '1:command:->command' '*::argument:->argument' && return
    case $state in
    command) _describe -t commands command commands ;;
    argument)
        case $words[1] in
        help) _describe -t commands command commands ;;
)";
    for (const CommandDefinition& command : Commands()) {
        // The fixed text above already has the arm for help, which completes command names.
        if (std::string(command.name) == "help")
            continue;
        out << "        " << command.name << ") _arguments $global";
        for (const char* name : command.options)
            out << " " << ZshOptionArgument(Option(name));
        out << (TakesAnyFile(command) ? " '*:path:_files' ;;\n" : " '*:notebook:_files -g \"*.SP\"' ;;\n");
    }
    out << R"(        esac ;;
    esac
}

_quillsafe-cli "$@"
)";
    return out.str();
}

std::string Fish()
{
    std::ostringstream out;
    // -f turns file names off for the whole program; the lines below that want them turn them on
    // again with -F.
    out << "# fish completion for " << kHeader << "complete -c quillsafe-cli -f\n";
    for (const CommandDefinition& command : Commands())
        out << "complete -c quillsafe-cli -n __fish_use_subcommand -a " << command.name << " -d "
            << FishQuoted(command.summary) << "\n";
    out << "complete -c quillsafe-cli -n '__fish_seen_subcommand_from help' -a " << FishQuoted(Joined(CommandNames()))
        << "\n";
    // The table is read the other way round here: for each option, the commands that list it
    // become its condition. An option that no command lists gets no condition and is offered
    // everywhere.
    for (const OptionDefinition& option : CommandDefinitions::Options()) {
        std::vector<std::string> takers;
        for (const CommandDefinition& command : Commands())
            for (const char* name : command.options)
                if (std::string(name) == option.name)
                    takers.emplace_back(command.name);
        out << "complete -c quillsafe-cli";
        if (!takers.empty())
            out << " -n " << FishQuoted("__fish_seen_subcommand_from " + Joined(takers));
        out << " -l " << option.name;
        const ValueKind kind = ValueOf(option);
        // -r asks for a value and -F allows files; -x asks for a value and offers no files.
        if (kind == ValueKind::File || kind == ValueKind::Notebook)
            out << " -r -F";
        else if (kind == ValueKind::Other)
            out << " -x";
        out << " -d " << FishQuoted(option.help) << "\n";
    }
    // The suffix call stays in single quotes so that fish runs it at each completion and not once
    // when the script is loaded.
    out << "complete -c quillsafe-cli -n "
        << FishQuoted("__fish_seen_subcommand_from " + Joined(CommandsTakingAnyFile())) << " -F\n"
        << "complete -c quillsafe-cli -n 'not __fish_use_subcommand; and not __fish_seen_subcommand_from help' -a "
           "'(__fish_complete_suffix .SP)'\n";
    return out.str();
}

} // namespace ShellCompletions
