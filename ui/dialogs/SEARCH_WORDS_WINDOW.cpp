// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/SEARCH_WORDS_WINDOW.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

SEARCH_WORDS_WINDOW::SEARCH_WORDS_WINDOW(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_label(new QLabel("ENTER THE WORD TO SEARCH", this)),
      m_searchEdit(new QLineEdit(this))
{
    setObjectName("SEARCH_WORDS_WINDOW");
    setWindowTitle("Search");
    m_label->setObjectName("searchLabel");
    m_searchEdit->setObjectName("searchEdit");
    m_label->setBuddy(m_searchEdit);
    m_searchEdit->setAccessibleName(m_label->text());

    QFont arial("Arial");
    arial.setPointSizeF(10.1);
    m_label->setFont(arial);
    m_searchEdit->setFont(arial);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &SEARCH_WORDS_WINDOW::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SEARCH_WORDS_WINDOW::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_searchEdit);
    layout->addWidget(buttons);
    setMinimumWidth(470);

    m_searchEdit->setFocus();
}

void SEARCH_WORDS_WINDOW::accept()
{
    const QString typed = m_searchEdit->text();
    if (!typed.isEmpty())
        m_searchWord = typed;
    QDialog::accept();
}

void SEARCH_WORDS_WINDOW::reject()
{
    m_searchWord.clear();
    QDialog::reject();
}
