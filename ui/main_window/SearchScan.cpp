// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/SearchScan.h"

#include "core/ArticleSearch.h"
#include "core/Clock.h"
#include "core/NotebookCache.h"
#include "richtext/RtfText.h"

#include <QApplication>
#include <QProgressDialog>

namespace {

// Ties the search for matching rows to the feedback shown while it runs. FindMatchingRows keeps a
// SearchScan on the stack and passes ArticleDone to ArticleSearch as a callback, which counts and,
// at intervals, updates the dialog and serves events. Leaving the scope, also by an exception,
// removes the dialog and the busy cursor.
constexpr qint64 kServeEventsEveryMs = 40;
constexpr qint64 kShowProgressAfterMs = 500;

} // namespace

SearchScan::SearchScan(QWidget* window) : m_window(window), m_startedAt(Clock::MonotonicMs())
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

SearchScan::~SearchScan()
{
    // The QPointer is null when no dialog was made or its parent already deleted it; deleting null
    // does nothing.
    delete m_progress;
    QApplication::restoreOverrideCursor();
}

void SearchScan::ArticleDone()
{
    ++m_articlesDone;
    const qint64 now = Clock::MonotonicMs() - m_startedAt;
    // Times count from the start of the scan: after serving at 45 ms, a call at 80 ms returns here
    // and one at 85 ms goes on.
    if (now - m_lastServedAt < kServeEventsEveryMs)
        return;
    m_lastServedAt = now;
    if (!m_progress && now >= kShowProgressAfterMs) {
        m_progress = new QProgressDialog(m_window);
        m_progress->setWindowTitle("Search");
        m_progress->setCancelButton(nullptr);
        // An empty range shows a busy bar, as no total is known here.
        m_progress->setRange(0, 0);
        m_progress->setWindowModality(Qt::WindowModal);
        m_progress->show();
    }
    if (m_progress)
        m_progress->setLabelText(QString("Searching the notebook: %1 articles read").arg(m_articlesDone));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QList<long> FindMatchingRows(NotebookCache& notebook, const QString& path, const QString& word, QWidget* window)
{
    QList<long> rows;
    SearchScan scan(window);
    const auto collect = [&rows](long row, const StoredArticle&) { rows.append(row); };
    ArticleSearch(word, PlainTextOfRtf).Run(notebook, path, collect, [&] { scan.ArticleDone(); });
    return rows;
}
