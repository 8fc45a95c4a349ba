// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/DeletedArticles.h"

#include "core/NOTEBOOK_CORE.h"
#include "history/GenerationRestore.h"
#include "history/GenerationStore.h"
#include "history/NotebookSnapshot.h"

#include <QHash>
#include <QSet>

// Goes through the generations from newest to oldest and collects the articles whose titles have
// not been seen, counting the live titles as seen from the start.
std::vector<DeletedArticle> DeletedArticles(NOTEBOOK_CORE& core, const QString& notebookPath, const QString& password)
{
    const QStringList live = core.ListTitles(notebookPath);
    QSet<QString> seen(live.begin(), live.end());
    std::vector<DeletedArticle> deleted;
    GenerationRestore reader(core, notebookPath);
    for (const Generation& generation : GenerationStore(core.m_productTitle, notebookPath).List()) {
        const std::optional<QString> opening = NotebookSnapshot::OpeningPassword(core, generation.path, password);
        if (!opening)
            continue;
        std::vector<DeletedArticle> found; // in document order
        QHash<QString, std::size_t> last;  // of each title, the one its index row showed
        reader.ForEachArticle(generation, *opening, [&](const StoredArticle& article) {
            if (seen.contains(article.title))
                return;
            // A later article of the same title overwrites the index: for X, Y, X the map ends
            // with X at 2 and Y at 1, so the loop below keeps items 1 and 2 and drops item 0.
            last.insert(article.title, found.size());
            found.push_back({article.title, generation, article.body});
        });
        for (std::size_t i = 0; i < found.size(); ++i) {
            if (last.value(found[i].title) == i)
                deleted.push_back(std::move(found[i]));
        }
        // Marked only after the whole generation is read; marking during the walk would hide a
        // later article of the same title.
        for (const QString& title : last.keys())
            seen.insert(title);
    }
    return deleted;
}
