// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/Generation.h"

#include <QString>
#include <string>
#include <vector>

class NOTEBOOK_CORE;

// An article the notebook no longer holds, as the newest kept version that
// still has it left it.
struct DeletedArticle {
    QString title;
    Generation generation;
    std::string body;
};

// The articles of the kept versions whose titles are no live article of the
// notebook now, each once (from the newest version holding it), newest first.
// Versions under another password than `password` are passed over.
std::vector<DeletedArticle> DeletedArticles(NOTEBOOK_CORE& core, const QString& notebookPath, const QString& password);
