// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstddef>
#include <vector>

// An article that a listing or a search skipped because it is malformed or
// does not decipher. It stays in the file as it is, through every save.
struct DamagedArticle {
    std::size_t position = 0; // among the article elements, from 0
    QString title;            // empty when the title cannot be read
    QString reason;

    // "article 3 ("Title"): its body cannot be deciphered"; counts from 1.
    QString Describe() const;
};

using DamagedArticles = std::vector<DamagedArticle>;

// One message naming every damaged article of the notebook at `path` (the
// first few when there are many), for a window.
QString DescribeDamagedArticles(const QString& path, const DamagedArticles& damaged);
