// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/NotebookReplaceDialog.h"

#include "ui/dialogs/OkCancelButtons.h"
#include "ui/dialogs/SearchOptionBoxes.h"
#include "ui/platform/ModalDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// What an item of the preview stands for.
enum class Row { Article, BodyMatch, Title, Kept };
// Holds the item's Row as an int; Choices reads it back to tell articles from the other top-level
// rows.
constexpr int kRowRole = Qt::UserRole;
// Set on article rows only: the title from the report, which becomes the key in ReplaceChoices.
constexpr int kTitleRole = Qt::UserRole + 1;

// With a parent the item becomes its last child and the list is not used; without one it goes to
// the top level of the list. Appending keeps the rows in the order of the calls, on which Choices
// relies.
QTreeWidgetItem* AddRow(QTreeWidgetItem* parent, QTreeWidget* list, Row row, const QString& text, bool checkable)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(list);
    item->setText(0, text);
    item->setData(0, kRowRole, int(row));
    if (checkable) {
        // Auto-tristate links an article to its children: ticking or unticking it passes down, and
        // with two of three matches ticked it shows as partly checked.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        item->setCheckState(0, Qt::Checked);
    }
    return item;
}

// With "the ", "cat" and " sat" this gives "…the [cat] sat…". The three texts go into one arg call
// because chained calls would also replace a "%2" that happens to stand in the article's own text.
QString InContext(const MatchInContext& match)
{
    return QStringLiteral("…%1[%2]%3…").arg(match.before, match.matched, match.after);
}

} // namespace

NotebookReplaceDialog::NotebookReplaceDialog(Preview preview, QWidget* parent)
    : QDialog(parent),
      m_preview(std::move(preview)),
      m_findEdit(new QLineEdit(this)),
      m_replacementEdit(new QLineEdit(this)),
      m_optionBoxes(new SearchOptionBoxes(this)),
      m_titlesBox(new QCheckBox(tr("Titles"), this)),
      m_problemLabel(MakeProblemLabel(*this, QStringLiteral("replaceProblem"))),
      m_previewList(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("NotebookReplaceDialog"));
    setWindowTitle(tr("Replace in Notebook"));
    m_titlesBox->setObjectName(QStringLiteral("titlesBox"));
    m_titlesBox->setAccessibleName(tr("Titles"));
    m_previewList->setObjectName(QStringLiteral("replacePreview"));
    m_previewList->setAccessibleName(tr("Preview"));
    m_previewList->setHeaderLabels({tr("Articles and matches")});
    m_previewList->header()->setStretchLastSection(true);

    auto* previewButton = new QPushButton(tr("&Preview"), this);
    previewButton->setObjectName(QStringLiteral("previewButton"));
    previewButton->setAccessibleName(tr("Preview"));
    // Enter in a field makes a preview and does not start the replacement.
    previewButton->setDefault(true);
    connect(previewButton, &QPushButton::clicked, this, &NotebookReplaceDialog::ShowPreview);

    QDialogButtonBox* buttons = MakeOkCancelButtons(*this);
    m_replaceButton = buttons->button(QDialogButtonBox::Ok);
    m_replaceButton->setText(tr("&Replace"));
    m_replaceButton->setAccessibleName(tr("Replace"));
    m_replaceButton->setEnabled(false);

    // A preview stands only for what it was made from.
    for (QLineEdit* edit : {m_findEdit, m_replacementEdit})
        connect(edit, &QLineEdit::textEdited, this, &NotebookReplaceDialog::Forget);
    connect(m_optionBoxes, &SearchOptionBoxes::Toggled, this, &NotebookReplaceDialog::Forget);
    connect(m_titlesBox, &QCheckBox::toggled, this, &NotebookReplaceDialog::Forget);

    auto* layout = new QFormLayout(this);
    AddFindAndReplaceRows(*layout, *m_findEdit, *m_replacementEdit);
    layout->addRow(m_optionBoxes);
    layout->addRow(m_titlesBox);
    layout->addRow(m_problemLabel);
    layout->addRow(previewButton);
    layout->addRow(m_previewList);
    layout->addRow(buttons);
    setMinimumSize(560, 480);
    m_findEdit->setFocus();
}

// Returns the dialog to its state before a preview. The edits call it through textEdited, so
// typing triggers it but setText would not. Clearing m_previewed along with the list keeps Ask
// from returning a request whose matches are no longer shown.
void NotebookReplaceDialog::Forget()
{
    m_problemLabel->hide();
    m_previewList->clear();
    m_previewed.reset();
    m_replaceButton->setEnabled(false);
}

void NotebookReplaceDialog::ShowPreview()
{
    // Comes first so that each early return below leaves no old preview behind and Replace
    // disabled.
    Forget();
    // Read from the fields once; the same object is previewed and then kept, so the request that
    // Ask returns is the one the listed matches belong to.
    NotebookReplaceRequest request{
        {m_findEdit->text(), m_optionBoxes->Chosen()}, m_replacementEdit->text(), m_titlesBox->isChecked()};
    if (request.pattern.IsEmpty())
        return;
    // A pattern that cannot be used is explained in the dialog itself, and no dry run is made with
    // it.
    if (const QString problem = request.pattern.Problem(); !problem.isEmpty()) {
        m_problemLabel->setText(problem);
        m_problemLabel->show();
        return;
    }
    // Reached only with a usable pattern, so the options of an empty or faulty one are not
    // remembered.
    SearchOptionBoxes::Remember(request.pattern.Options());
    const std::optional<NotebookReplaceReport> report = m_preview(request);
    if (!report)
        return;
    for (const ReplacedArticle& article : report->articles)
        ListArticle(article);
    ListKeptTitles(report->skipped);
    if (report->articles.empty())
        AddRow(nullptr, m_previewList, Row::Kept, tr("Nothing to replace."), false);
    m_previewList->expandAll();
    // Moved last, as nothing below reads the request. It is kept even when no article would
    // change; the button then stays off.
    m_previewed = std::move(request);
    m_replaceButton->setEnabled(!report->articles.empty());
}

// Adds the article's row, then a title row if the title would change, then one row for each body
// match in the report's order. Choices depends on that order to number the matches.
void NotebookReplaceDialog::ListArticle(const ReplacedArticle& article)
{
    QTreeWidgetItem* row = AddRow(nullptr, m_previewList, Row::Article, article.title, true);
    row->setData(0, kTitleRole, article.title);
    // Without a title row Choices leaves ChosenMatches::title at false.
    if (article.newTitle != article.title)
        AddRow(row, nullptr, Row::Title, tr("Title: %1 → %2").arg(article.title, article.newTitle), true);
    for (const MatchInContext& match : article.bodyMatches)
        AddRow(row, nullptr, Row::BodyMatch, InContext(match), true);
}

// These rows have no check boxes, and the group is marked Row::Kept, so Choices passes over it
// with everything below it.
void NotebookReplaceDialog::ListKeptTitles(const std::vector<SkippedArticle>& skipped)
{
    if (skipped.empty())
        return;
    QTreeWidgetItem* kept = AddRow(nullptr, m_previewList, Row::Kept, tr("Titles kept"), false);
    for (const SkippedArticle& article : skipped)
        AddRow(kept, nullptr, Row::Kept,
               QStringLiteral("%1 → %2: %3").arg(article.title, article.newTitle, article.reason), false);
}

// Reads the ticks back from the tree. An article with a ticked title row and three body matches,
// the second unticked, gives title = true and body = {true, false, true}.
ReplaceChoices NotebookReplaceDialog::Choices() const
{
    ReplaceChoices choices;
    for (int i = 0; i < m_previewList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* article = m_previewList->topLevelItem(i);
        if (Row(article->data(0, kRowRole).toInt()) != Row::Article)
            continue;
        // The entry is made before any tick is read, so an article with everything unticked is
        // still in the result, with false for each match.
        ChosenMatches& chosen = choices[article->data(0, kTitleRole).toString()];
        for (int j = 0; j < article->childCount(); ++j) {
            const QTreeWidgetItem* match = article->child(j);
            // An unticked body match is pushed as false and not left out; otherwise the later
            // matches would move to wrong numbers.
            const bool ticked = match->checkState(0) == Qt::Checked;
            if (Row(match->data(0, kRowRole).toInt()) == Row::Title)
                chosen.title = ticked;
            else
                chosen.body.push_back(ticked);
        }
    }
    return choices;
}

// Runs the dialog and copies the request and the ticks out of it before it is destroyed. The test
// of m_previewed guards the dereference below: acceptance without a standing preview counts as a
// cancel.
std::optional<NotebookReplaceDialog::Outcome> NotebookReplaceDialog::Ask(const Preview& preview, QWidget* parent)
{
    NotebookReplaceDialog dialog(preview, parent);
    if (ModalDialog::Run(dialog) != QDialog::Accepted || !dialog.m_previewed)
        return std::nullopt;
    return Outcome{*dialog.m_previewed, dialog.Choices()};
}
