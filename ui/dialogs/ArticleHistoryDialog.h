// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/ArticleVersions.h"
#include "history/DeletedArticles.h"

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

class QTextEdit;
class QTreeWidget;

// Kept articles to choose one from, with a read-only preview of the one
// selected: the earlier versions of one article (time, size and first line
// of each), or the deleted articles the kept versions hold (title, time,
// first line). Restore hands the chosen article back to the window to be
// saved; putting an earlier version over the article's text asks first.
class ArticleHistoryDialog : public QDialog {
    Q_OBJECT

public:
    ArticleHistoryDialog(const QString& title, const std::vector<ArticleVersion>& versions, QWidget* parent = nullptr);
    ArticleHistoryDialog(std::vector<DeletedArticle> deleted, QWidget* parent = nullptr);

    // The replace question before an earlier version is restored.
    static QString RestoreQuestion(const QString& title, const Generation& generation);

    // The article to restore; none when the dialog was closed without Restore.
    std::optional<DeletedArticle> m_restored;

private:
    ArticleHistoryDialog(std::vector<DeletedArticle> articles, bool replacing, QWidget* parent);
    void AddRow(const QStringList& columns);
    void ShowSelected();
    void RestoreSelected();
    int SelectedIndex() const;

    std::vector<DeletedArticle> m_articles;
    bool m_replacing; // restoring puts an earlier version over the article's text
    QTreeWidget* m_list;
    QTextEdit* m_preview;
};
