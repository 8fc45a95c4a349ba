// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/ArticleVersions.h"

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

class QTextEdit;
class QTreeWidget;

// The earlier versions of one article: time, size and first line of each, a
// read-only preview of the one selected, and Restore, which hands its body
// back to the window to be saved.
class ArticleHistoryDialog : public QDialog {
    Q_OBJECT

public:
    ArticleHistoryDialog(const QString& title, std::vector<ArticleVersion> versions, QWidget* parent = nullptr);

    // The body to restore; none when the dialog was closed without Restore.
    std::optional<std::string> m_restoredBody;

private:
    void ShowSelected();
    void RestoreSelected();
    int SelectedIndex() const;

    std::vector<ArticleVersion> m_versions;
    QTreeWidget* m_list;
    QTextEdit* m_preview;
};
