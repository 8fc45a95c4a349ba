// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/ArticleHistoryDialog.h"

#include "richtext/RtfText.h"
#include "ui/editors/ArticleBodyCodec.h"
#include "ui/platform/MessageBox.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// As the editor would show it, read without building the document.
QString FirstLine(const std::string& body) { return PlainTextOfRtf(body).section('\n', 0, 0).left(80); }

// Gives each version the article's title and the shape of a deleted article, so that one list, one
// preview and one restore path serve both public constructors.
std::vector<DeletedArticle> AsArticles(const QString& title, const std::vector<ArticleVersion>& versions)
{
    std::vector<DeletedArticle> articles;
    for (const ArticleVersion& version : versions)
        articles.push_back({title, version.generation, version.body});
    return articles;
}

} // namespace

// The private constructor builds and connects the widgets first; this body then only adds the
// title, the headings and the rows.
ArticleHistoryDialog::ArticleHistoryDialog(const QString& title, const std::vector<ArticleVersion>& versions,
                                           QWidget* parent)
    : ArticleHistoryDialog(AsArticles(title, versions), true, parent)
{
    setWindowTitle(tr("Article History - %1").arg(title));
    m_list->setHeaderLabels({tr("Time"), tr("Size"), tr("First line")});
    // Rows go in by the order of m_articles, because SelectedIndex uses a row's position as the
    // index into it; sorting the list alone would restore the wrong version. The size is that of
    // the stored body, markup included, while the first line is plain text.
    for (const DeletedArticle& version : m_articles)
        AddRow({version.generation.LocalTimeText(), QString::number(version.body.size()), FirstLine(version.body)});
    // Selecting the first row also fills the preview, through currentItemChanged. In an empty list
    // topLevelItem(0) is null and nothing is selected.
    m_list->setCurrentItem(m_list->topLevelItem(0));
}

ArticleHistoryDialog::ArticleHistoryDialog(std::vector<DeletedArticle> deleted, QWidget* parent)
    : ArticleHistoryDialog(std::move(deleted), false, parent)
{
    setWindowTitle(tr("Article History - Deleted Articles"));
    m_list->setHeaderLabels({tr("Title"), tr("Last kept"), tr("First line")});
    // Reads m_articles and not the parameter, which was moved from when the private constructor
    // was called.
    for (const DeletedArticle& article : m_articles)
        AddRow({article.title, article.generation.LocalTimeText(), FirstLine(article.body)});
    m_list->setCurrentItem(m_list->topLevelItem(0));
}

ArticleHistoryDialog::ArticleHistoryDialog(std::vector<DeletedArticle> articles, bool replacing, QWidget* parent)
    : QDialog(parent), m_articles(std::move(articles)), m_replacing(replacing)
{
    setObjectName("ArticleHistoryDialog");
    m_list = new QTreeWidget(this);
    m_list->setObjectName("versionList");
    m_list->setAccessibleName(replacing ? tr("Versions") : tr("Deleted articles"));
    m_list->setRootIsDecorated(false);
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_preview = new QTextEdit(this);
    m_preview->setObjectName("versionPreview");
    m_preview->setAccessibleName(tr("Preview"));
    m_preview->setReadOnly(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // An action button does not close the dialog by itself, so RestoreSelected can still keep it
    // open after a No.
    QPushButton* restore = buttons->addButton(tr("Restore"), QDialogButtonBox::ActionRole);
    restore->setObjectName("restoreButton");
    restore->setAccessibleName(tr("Restore"));
    buttons->button(QDialogButtonBox::Close)->setObjectName("cancelButton");
    buttons->button(QDialogButtonBox::Close)->setAccessibleName(tr("Close"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_preview, 2);
    layout->addWidget(buttons);
    resize(640, 480);

    // Connected before the public constructors add rows, so that their first selection reaches the
    // preview.
    connect(m_list, &QTreeWidget::currentItemChanged, this, &ArticleHistoryDialog::ShowSelected);
    connect(restore, &QPushButton::clicked, this, &ArticleHistoryDialog::RestoreSelected);
    // Close ends here without touching m_restored, which stays empty and so tells the caller that
    // nothing was chosen.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString ArticleHistoryDialog::RestoreQuestion(const QString& title, const Generation& generation)
{
    return tr("Replace the text of \u201C%1\u201D with the version of %2?").arg(title, generation.LocalTimeText());
}

void ArticleHistoryDialog::AddRow(const QStringList& columns)
{
    // Created without a parent; the list owns the row once it is added.
    auto* row = new QTreeWidgetItem(columns);
    row->setToolTip(0, columns.first()); // a title cut by the column shows whole
    m_list->addTopLevelItem(row);
}

int ArticleHistoryDialog::SelectedIndex() const
{
    // Gives -1 when no row is current, which both callers check before they convert the index to
    // an unsigned one.
    return m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
}

void ArticleHistoryDialog::ShowSelected()
{
    const int index = SelectedIndex();
    if (index < 0)
        m_preview->clear();
    else
        ArticleBodyCodec::ShowStoredBody(*m_preview->document(), m_articles[static_cast<std::size_t>(index)].body);
}

// An earlier version replaces the article's text only after a Yes; No keeps
// the dialog open for another choice.
void ArticleHistoryDialog::RestoreSelected()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    const DeletedArticle& chosen = m_articles[static_cast<std::size_t>(index)];
    // Only an earlier version overwrites existing text, so for a deleted article the test stops at
    // m_replacing and no question is asked.
    if (m_replacing
        && MessageBox::Ask(this, RestoreQuestion(chosen.title, chosen.generation), MessageBox::Answer::No)
            != MessageBox::Answer::Yes)
        return;
    // Copied out before the dialog closes, for the caller to read afterwards.
    m_restored = chosen;
    accept();
}
