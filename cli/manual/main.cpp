// SPDX-License-Identifier: GPL-3.0-or-later
// quillsafe-cli-manual OUTPUT: writes the manual pages, the window's Help
// page and the shell completions, made from the CLI's table of commands,
// under OUTPUT as they are installed under share/.
#include "ManualFormats.h"
#include "ManualPages.h"
#include "ShellCompletions.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <utility>
#include <vector>

// Makes all the texts in memory first and then writes them one by one, creating the folders on the
// way. A wrong number of arguments returns 2. The first file that cannot be written is named on
// the error stream and ends the run with 1, leaving the files written before it in place.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: quillsafe-cli-manual OUTPUT\n";
        return 2;
    }
    const std::filesystem::path output = argv[1];
    const ManualDocument cli = ManualPages::OfCli(QUILLSAFE_VERSION);
    const ManualDocument window = ManualPages::OfWindow(QUILLSAFE_VERSION);
    const std::vector<std::pair<const char*, std::string>> files = {
        {"man/man1/quillsafe-cli.1", ManualFormats::Roff(cli)},
        {"man/man1/quillsafe.1", ManualFormats::Roff(window)},
        {"quillsafe/manual.html", ManualFormats::Html("VOLRA QUILLSAFE manual", {window, cli})},
        {"bash-completion/completions/quillsafe-cli", ShellCompletions::Bash()},
        {"zsh/vendor-completions/_quillsafe-cli", ShellCompletions::Zsh()},
        {"fish/vendor_completions.d/quillsafe-cli.fish", ShellCompletions::Fish()},
    };
    for (const auto& [name, text] : files) {
        const std::filesystem::path path = output / name;
        std::error_code error;
        // The error is not looked at here: without its folder the file does not open, and the test
        // below reports that.
        std::filesystem::create_directories(path.parent_path(), error);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << text;
        // Closed before the test, because buffered text may fail to reach the disk only now.
        file.close();
        if (!file) {
            std::cerr << "quillsafe-cli-manual: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
