// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class NotebookCache;
class QProgressDialog;
class QWidget;

// Keeps the window alive while a long search runs on the window's thread: a
// busy cursor at once, the window's paint events served every few tens of
// milliseconds, and after half a second a progress dialog that counts the
// articles. User input is not served meanwhile, so no command can start in
// the middle of the search.
class SearchScan {
public:
    explicit SearchScan(QWidget* window);
    ~SearchScan();
    SearchScan(const SearchScan&) = delete;
    SearchScan& operator=(const SearchScan&) = delete;

    void ArticleDone();

private:
    QWidget* m_window;
    qint64 m_startedAt;
    qint64 m_lastServedAt = 0;
    int m_articlesDone = 0;
    QPointer<QProgressDialog> m_progress;
};

// The index rows of the articles of the notebook at `path` that contain the
// word (ArticleSearch's rule), read under the core's current password, in
// ascending order. Throws what NOTEBOOK_CORE::ForEachLiveArticle throws when
// the notebook cannot be read; the caller reports it.
QList<long> FindMatchingRows(NotebookCache& notebook, const QString& path, const QString& word, QWidget* window);
