// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

// The options of a benchmark that measures at several sizes: which sizes,
// and how many runs of each (the best is taken).
struct SizesAndRuns {
    std::vector<int> sizes;
    int runs = 1;
};

// --sizes=A,B,... and --runs=N over the defaults; anything else prints the
// usage line and ends the program with status 2.
inline SizesAndRuns ParseSizesAndRuns(int argc, char** argv, SizesAndRuns options, const char* usage)
{
    for (int i = 1; i < argc; ++i) {
        const QString word = QString::fromLocal8Bit(argv[i]);
        if (word.startsWith("--sizes=")) {
            options.sizes.clear();
            for (const QString& size : word.mid(8).split(',', Qt::SkipEmptyParts))
                options.sizes.push_back(std::max(1, size.toInt()));
        } else if (word.startsWith("--runs=")) {
            options.runs = std::max(1, word.mid(7).toInt());
        } else {
            std::fprintf(stderr, "usage: %s\n", usage);
            std::exit(2);
        }
    }
    return options;
}
