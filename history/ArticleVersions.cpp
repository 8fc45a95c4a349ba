// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ArticleVersions.h"

#include "core/NOTEBOOK_CORE.h"
#include "history/GenerationRestore.h"
#include "history/GenerationStore.h"
#include "history/NotebookSnapshot.h"

// Walks the generations from newest to oldest and keeps each body that differs from the one read
// just before it.
std::vector<ArticleVersion> ArticleVersions(NOTEBOOK_CORE& core, const QString& notebookPath, const QString& title,
                                            const QString& password)
{
    std::vector<ArticleVersion> versions;
    GenerationRestore reader(core, notebookPath);
    // The live body is the first to compare with, so a generation equal to it is not listed.
    std::optional<std::string> newer = core.ReadArticleBody(notebookPath, title);
    for (const Generation& generation : GenerationStore(core.m_productTitle, notebookPath).List()) {
        const std::optional<QString> effective = NotebookSnapshot::OpeningPassword(core, generation.path, password);
        if (!effective)
            continue;
        std::optional<std::string> body = reader.ArticleBody(generation, title, *effective);
        // With C live and generations C, B, B, A, the result is B, A.
        if (body && body != newer)
            versions.push_back({generation, *body});
        newer = std::move(body);
    }
    return versions;
}
