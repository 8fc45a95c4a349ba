// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/platform/LongRun.h"

#include <QList>
#include <QString>

class NotebookCache;
class QWidget;
class TextPattern;

// A search of the notebook as long work (LongRun): a busy cursor at once and,
// after half a second, a progress dialog that counts the articles read.
class SearchScan {
public:
    explicit SearchScan(QWidget* window);

    void ArticleDone();

private:
    LongRun m_run;
    int m_articlesDone = 0;
};

// The index rows of the articles of the notebook at `path` in which the
// pattern occurs (ArticleSearch's rule), read under the core's current
// password, in ascending order. Throws what NOTEBOOK_CORE::ForEachLiveArticle
// throws when the notebook cannot be read; the caller reports it.
QList<long> FindMatchingRows(NotebookCache& notebook, const QString& path, const TextPattern& pattern, QWidget* window);
