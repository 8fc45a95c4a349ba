// SPDX-License-Identifier: GPL-3.0-or-later
// quillsafe-cli-manual OUTPUT: writes the manual pages and shell completions,
// made from the CLI's table of commands, under OUTPUT as they are installed
// under share/.
#include "ManualPages.h"
#include "ShellCompletions.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <utility>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: quillsafe-cli-manual OUTPUT\n";
        return 2;
    }
    const std::filesystem::path output = argv[1];
    const std::vector<std::pair<const char*, std::string>> files = {
        {"man/man1/quillsafe-cli.1", ManualPages::OfCli(QUILLSAFE_VERSION)},
        {"man/man1/quillsafe.1", ManualPages::OfWindow(QUILLSAFE_VERSION)},
        {"bash-completion/completions/quillsafe-cli", ShellCompletions::Bash()},
        {"zsh/vendor-completions/_quillsafe-cli", ShellCompletions::Zsh()},
        {"fish/vendor_completions.d/quillsafe-cli.fish", ShellCompletions::Fish()},
    };
    for (const auto& [name, text] : files) {
        const std::filesystem::path path = output / name;
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << text;
        file.close();
        if (!file) {
            std::cerr << "quillsafe-cli-manual: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
