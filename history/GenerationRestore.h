// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/Generation.h"

#include <QString>
#include <functional>
#include <optional>
#include <string>

class NOTEBOOK_CORE;
struct StoredArticle;

// Puts back a kept version: the whole notebook, or one article's body. Both
// write through the core, so the version they replace becomes a generation
// too and a restore can be undone.
class GenerationRestore {
public:
    GenerationRestore(NOTEBOOK_CORE& core, const QString& notebookPath) : m_core(core), m_notebook(notebookPath) {}

    // Throws NotebookFormatError or DecipherError when the generation does not
    // read (the notebook is then left as it is), FileWriteError when it cannot be written.
    void RestoreWhole(const Generation& generation);
    // Every live article of the generation in document order, deciphered under `generationPassword`.
    void ForEachArticle(const Generation& generation, const QString& generationPassword,
                        const std::function<void(const StoredArticle&)>& visit);
    // The body of the article titled `title` in the generation, deciphered
    // under `generationPassword`; none when it holds no such article.
    std::optional<std::string> ArticleBody(const Generation& generation, const QString& title,
                                           const QString& generationPassword);
    // Saves that body into the notebook under the core's current password.
    bool RestoreArticle(const Generation& generation, const QString& title, const QString& generationPassword);

private:
    NOTEBOOK_CORE& m_core;
    QString m_notebook;
};
