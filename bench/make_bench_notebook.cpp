// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the benchmarks' notebook of ARTICLES articles (BenchNotebook.h) to
// PATH under the password read from standard input's first line, for the
// scripts that time other programs on the same articles.
//
//   make_bench_notebook PATH ARTICLES < password
#include "BenchNotebook.h"

#include "core/NOTEBOOK_CORE.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int articles = argc == 3 ? std::atoi(argv[2]) : 0;
    if (articles < 1) {
        std::fprintf(stderr, "usage: make_bench_notebook PATH ARTICLES < password\n");
        return 2;
    }
    std::string password;
    std::getline(std::cin, password);
    try {
        NOTEBOOK_CORE core;
        WriteBenchNotebook(core, QString::fromLocal8Bit(argv[1]), QString::fromStdString(password), articles);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_bench_notebook: %s\n", error.what());
        return 1;
    }
    return 0;
}
