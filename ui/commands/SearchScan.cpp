// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commands/SearchScan.h"

#include "core/ArticleSearch.h"
#include "core/NotebookCache.h"
#include "richtext/RtfText.h"

#include <QCoreApplication>

namespace {

// Collects the index rows of the articles that match a pattern while showing progress.
// FindMatchingRows gives ArticleSearch one callback that notes a matching row and one that moves
// the SearchScan on by an article.
constexpr qint64 kShowProgressAfterMs = 500;

} // namespace

SearchScan::SearchScan(QWidget* window)
    : m_run(window, QCoreApplication::translate("SearchScan", "Search"), LongRun::Stop::No, kShowProgressAfterMs)
{
}

void SearchScan::ArticleDone()
{
    ++m_articlesDone;
    m_run.Step(
        m_articlesDone, 0,
        QCoreApplication::translate("SearchScan", "Searching the notebook: %1 articles read").arg(m_articlesDone));
}

QList<long> FindMatchingRows(NotebookCache& notebook, const QString& path, const TextPattern& pattern, QWidget* window)
{
    QList<long> rows;
    // Local to the function, so the busy cursor and the progress dialog also end when the search
    // throws.
    SearchScan scan(window);
    const auto collect = [&rows](long row, const QString&) { rows.append(row); };
    // Articles are searched as plain text, so RTF control words do not count as matches.
    ArticleSearch(pattern, PlainTextOfRtf).Run(notebook, path, collect, [&] { scan.ArticleDone(); });
    return rows;
}
