// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/NotebookReplace.h"
#include "text/TextPattern.h"

#include <QDialog>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class SearchOptionBoxes;

// What to replace across the notebook.
struct NotebookReplaceRequest {
    TextPattern pattern;
    QString replacement;
    bool titles = false;
};

// Which of an article's matches the user left ticked in the preview: its
// body's matches by number, and its title.
struct ChosenMatches {
    std::vector<bool> body;
    bool title = false;
};
using ReplaceChoices = std::map<QString, ChosenMatches>;

// TOOLS > "Replace in Notebook…": the word or expression, its replacement,
// the options of the search and "Titles"; "Preview" lists every article
// that would change with each match in its context, all ticked (a ticked or
// unticked article ticks or unticks its matches), and the titles that would
// collide or be empty and are kept. "Replace" is offered once a preview
// lists something, and replaces what stays ticked.
class NotebookReplaceDialog : public QDialog {
    Q_OBJECT

public:
    // The report of a dry run of the request; none when it failed (and was told).
    using Preview = std::function<std::optional<NotebookReplaceReport>(const NotebookReplaceRequest&)>;

    NotebookReplaceDialog(Preview preview, QWidget* parent);

    struct Outcome {
        NotebookReplaceRequest request;
        ReplaceChoices choices;
    };
    // The request previewed and the matches left ticked; none when cancelled.
    static std::optional<Outcome> Ask(const Preview& preview, QWidget* parent);

private:
    void ShowPreview();
    void ListArticle(const ReplacedArticle& article);
    void ListKeptTitles(const std::vector<SkippedArticle>& skipped);
    ReplaceChoices Choices() const;
    void Forget();

    Preview m_preview;
    QLineEdit* m_findEdit;
    QLineEdit* m_replacementEdit;
    SearchOptionBoxes* m_optionBoxes;
    QCheckBox* m_titlesBox;
    QLabel* m_problemLabel;
    QTreeWidget* m_previewList;
    QPushButton* m_replaceButton;
    std::optional<NotebookReplaceRequest> m_previewed;
};
