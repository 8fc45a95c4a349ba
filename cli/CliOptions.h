// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

// The parsed command line of quillsafe-cli. Passwords never appear here:
// they are read from the terminal or standard input.
struct CliOptions {
    std::string command;
    std::vector<std::string> arguments; // positional, after the command
    std::optional<std::string> title;
    std::optional<std::string> newTitle; // rename: the title the article gets
    std::optional<std::string> bodyFile;
    std::optional<std::string> textFile;
    std::optional<std::string> base;            // merge: the common ancestor
    std::optional<std::string> notebookName;    // merge: how git's temporary files are named (its %P)
    std::optional<std::string> passwordCommand; // a command whose first output line is the password
    std::optional<std::string> format;
    std::optional<std::string> generation;
    std::optional<std::string> position;  // show: the article at this position of the list, from 1
    std::optional<std::string> codePage;  // titles and password in this code page, not UTF-8
    std::optional<std::string> languages; // spell: the dictionaries, "en_US,de_DE"
    bool passwordStdin = false;
    bool dryRun = false;
    bool conflicts = false;
    bool json = false;
    bool plain = false;
    bool articles = false;
    bool deleted = false;       // history: the articles kept versions hold and the notebook no longer does
    bool embedPictures = false; // export: pictures inside the HTML pages
    bool safetyCopy = false;    // restore: the copy an interrupted rewrite in place left
    bool verbose = false;       // merge: every step, not only the summary
    bool save = false;          // recover: save the recovered text beside the stored articles
    bool discard = false;       // recover: let the recovered text go
    bool ignoreCase = false;    // search: forgiving case and width
    bool ignoreAccents = false; // search: forgiving accents
    bool regex = false;         // search: WORD is a regular expression
    bool titles = false;        // replace: in the titles too
    bool help = false;
    bool version = false;
};

// Parses the words after the program's name: global options anywhere, the
// command, and only the options CommandDefinitions gives that command;
// "--name=value" and "--name value"; "--" ends the options. Throws
// std::invalid_argument naming the option for a malformed command line.
CliOptions ParseCliOptions(const std::vector<std::string>& words);
