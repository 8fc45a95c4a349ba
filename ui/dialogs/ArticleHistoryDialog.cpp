// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/ArticleHistoryDialog.h"

#include "richtext/RtfText.h"
#include "ui/editors/ArticleBodyCodec.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// As the editor would show it, read without building the document.
QString FirstLine(const std::string& body) { return PlainTextOfRtf(body).section('\n', 0, 0).left(80); }

} // namespace

ArticleHistoryDialog::ArticleHistoryDialog(const QString& title, std::vector<ArticleVersion> versions, QWidget* parent)
    : QDialog(parent), m_versions(std::move(versions))
{
    setObjectName("ArticleHistoryDialog");
    setWindowTitle("Article History - " + title);
    m_list = new QTreeWidget(this);
    m_list->setObjectName("versionList");
    m_list->setAccessibleName("Versions");
    m_list->setHeaderLabels({"Time", "Size", "First line"});
    m_list->setRootIsDecorated(false);
    for (const ArticleVersion& version : m_versions) {
        m_list->addTopLevelItem(
            new QTreeWidgetItem(QStringList{version.generation.time.toLocalTime().toString("yyyy-MM-dd HH:mm:ss"),
                                            QString::number(version.body.size()), FirstLine(version.body)}));
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_preview = new QTextEdit(this);
    m_preview->setObjectName("versionPreview");
    m_preview->setAccessibleName("Preview");
    m_preview->setReadOnly(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* restore = buttons->addButton("Restore", QDialogButtonBox::ActionRole);
    restore->setObjectName("restoreButton");
    restore->setAccessibleName("Restore");
    buttons->button(QDialogButtonBox::Close)->setObjectName("cancelButton");
    buttons->button(QDialogButtonBox::Close)->setAccessibleName("Close");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_preview, 2);
    layout->addWidget(buttons);
    resize(640, 480);

    connect(m_list, &QTreeWidget::currentItemChanged, this, &ArticleHistoryDialog::ShowSelected);
    connect(restore, &QPushButton::clicked, this, &ArticleHistoryDialog::RestoreSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
}

int ArticleHistoryDialog::SelectedIndex() const
{
    return m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
}

void ArticleHistoryDialog::ShowSelected()
{
    const int index = SelectedIndex();
    if (index < 0)
        m_preview->clear();
    else
        ArticleBodyCodec::ShowStoredBody(*m_preview->document(), m_versions[static_cast<std::size_t>(index)].body);
}

void ArticleHistoryDialog::RestoreSelected()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    m_restoredBody = m_versions[static_cast<std::size_t>(index)].body;
    accept();
}
