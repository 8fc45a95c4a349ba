// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/GenerationRestore.h"

#include "core/NOTEBOOK_CORE.h"
#include "storage/FileAccess.h"
#include "storage/NotebookDocument.h"
#include "storage/NotebookFormat.h"

#include <unistd.h>

namespace {

// A generation is read only as a regular file of ours, never through a link put in its place.
RequiredOwner Ours() { return {::geteuid()}; }

} // namespace

void GenerationRestore::RestoreWhole(const Generation& generation)
{
    std::string text(m_core.LoadDocumentBytes(generation.path, Ours()).View());
    NotebookDocument document;
    NotebookFormat::LoadOrThrow(document, ByteBuffer::CopyOf(text), m_core.m_applicationName.toStdString(),
                                generation.path);
    FileLock lock(m_notebook);
    m_core.ReplaceDocumentText(m_notebook, text);
}

void GenerationRestore::ForEachArticle(const Generation& generation, const QString& generationPassword,
                                       const std::function<void(const StoredArticle&)>& visit)
{
    m_core.ForEachLiveArticle(m_core.LoadForReading(generation.path, Ours()), generationPassword, visit);
}

std::optional<std::string> GenerationRestore::ArticleBody(const Generation& generation, const QString& title,
                                                          const QString& generationPassword)
{
    std::optional<std::string> body;
    // The last live article of that title is the one its index row shows.
    ForEachArticle(generation, generationPassword, [&](const StoredArticle& article) {
        if (article.title == title)
            body = article.body;
    });
    return body;
}

bool GenerationRestore::RestoreArticle(const Generation& generation, const QString& title,
                                       const QString& generationPassword)
{
    const auto body = ArticleBody(generation, title, generationPassword);
    if (!body)
        return false;
    m_core.SaveArticleBody(m_notebook, title, *body);
    return true;
}
