// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliOptions.h"

#include "CommandDefinitions.h"

#include <QCommandLineParser>
#include <stdexcept>

namespace {

// Parses the command line in two passes of Qt's parser, both fed from the option tables. The first
// pass knows the options of all commands and serves to find the command; the second knows the
// global options and that command's own, and so rejects the others. Fill then copies what was set
// into CliOptions through the member pointer in each definition, so a new option needs a table row
// and a field but no code here.
QCommandLineOption ParserOption(const OptionDefinition& option)
{
    QStringList names{option.name};
    if (option.field == OptionDefinition::Field(&CliOptions::help))
        names << "h";
    return option.valueName ? QCommandLineOption(names, option.help, option.valueName)
                            : QCommandLineOption(names, option.help);
}

std::string Dashed(const QString& name) { return (name.size() == 1 ? "-" : "--") + name.toStdString(); }

// Parses `arguments` knowing only `options`; throws for anything else.
void Parse(QCommandLineParser& parser, const QStringList& arguments, const std::vector<OptionDefinition>& options,
           const std::string& command)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    for (const OptionDefinition& option : options)
        parser.addOption(ParserOption(option));
    // parse() reports failure by its result, where process() would print and end the program
    // itself.
    if (parser.parse(arguments))
        return;
    // No unknown name means another mistake, such as a missing value, which Qt's own text
    // describes.
    if (parser.unknownOptionNames().isEmpty())
        throw std::invalid_argument(parser.errorText().toStdString());
    const std::string name = Dashed(parser.unknownOptionNames().constFirst());
    throw std::invalid_argument(command.empty() ? "unknown option " + name
                                                : "'" + command + "' takes no option " + name);
}

std::vector<OptionDefinition> OptionsOf(const CommandDefinition& command)
{
    std::vector<OptionDefinition> options = CommandDefinitions::GlobalOptions();
    for (const char* name : command.options)
        options.push_back(CommandDefinitions::Option(name));
    return options;
}

void Fill(CliOptions& options, const QCommandLineParser& parser, const std::vector<OptionDefinition>& definitions)
{
    for (const OptionDefinition& definition : definitions) {
        // Skipping unset options leaves an optional empty, so `--title ""` (set, but empty) stays
        // distinct from no --title. Of a repeated option, value() gives the last.
        if (!parser.isSet(definition.name))
            continue;
        if (const auto* flag = std::get_if<bool CliOptions::*>(&definition.field))
            options.*(*flag) = true;
        else
            options.*std::get<std::optional<std::string> CliOptions::*>(definition.field) =
                parser.value(definition.name).toStdString();
    }
}

} // namespace

CliOptions ParseCliOptions(const std::vector<std::string>& words)
{
    QStringList arguments{"quillsafe-cli"};
    for (const std::string& word : words)
        arguments << QString::fromStdString(word);
    // Every option is known to the first pass, so that no option's value is
    // taken for the command.
    QStringList positional;
    {
        QCommandLineParser anyCommand;
        Parse(anyCommand, arguments, CommandDefinitions::Options(), {});
        positional = anyCommand.positionalArguments();
    }
    CliOptions options;
    std::vector<OptionDefinition> known = CommandDefinitions::GlobalOptions();
    if (!positional.isEmpty()) {
        options.command = positional.takeFirst().toStdString();
        const CommandDefinition* command = CommandDefinitions::Find(options.command);
        if (!command)
            throw std::invalid_argument("unknown command '" + options.command + "'");
        known = OptionsOf(*command);
    }
    // A fresh parser, because options added to one cannot be taken out again. `list nb --title X`
    // passes the first parse and fails here with "'list' takes no option --title". The positional
    // words of the first pass still hold, as the options accepted here are defined alike there.
    QCommandLineParser parser;
    Parse(parser, arguments, known, options.command);
    Fill(options, parser, known);
    for (const QString& argument : positional)
        options.arguments.push_back(argument.toStdString());
    return options;
}
