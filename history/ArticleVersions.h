// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/Generation.h"

#include <QString>
#include <string>
#include <vector>

class NOTEBOOK_CORE;

// One earlier body of an article and the generation that holds it.
struct ArticleVersion {
    Generation generation;
    std::string body;
};

// The earlier versions of one article, newest first: every generation of the
// notebook that holds the article under `password`, each version listed once
// (a generation whose body equals the next newer one's adds nothing).
// Generations under another password are passed over.
std::vector<ArticleVersion> ArticleVersions(NOTEBOOK_CORE& core, const QString& notebookPath, const QString& title,
                                            const QString& password);
