// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/SEARCH_WORDS_WINDOW.h"

#include "text/TextPattern.h"
#include "ui/dialogs/SearchOptionBoxes.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Collects a search term and its options, and stays open while the term cannot be used. The
// constructor lets an edit or a toggled box hide the problem line; accept tests the term before it
// fills the two public result fields, and reject empties the word.
SEARCH_WORDS_WINDOW::SEARCH_WORDS_WINDOW(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_label(new QLabel(tr("ENTER THE WORD TO SEARCH"), this)),
      m_searchEdit(new QLineEdit(this))
{
    setObjectName("SEARCH_WORDS_WINDOW");
    setWindowTitle(tr("Search"));
    m_label->setObjectName("searchLabel");
    m_searchEdit->setObjectName("searchEdit");
    m_label->setBuddy(m_searchEdit);
    m_searchEdit->setAccessibleName(m_label->text());

    QFont arial("Arial");
    arial.setPointSizeF(10.1);
    m_label->setFont(arial);
    m_searchEdit->setFont(arial);

    m_problemLabel = MakeProblemLabel(*this, "searchProblem");
    // An edit or another choice of options makes the shown problem out of date, so both hide it
    // until the next OK.
    connect(m_searchEdit, &QLineEdit::textEdited, m_problemLabel, &QLabel::hide);

    m_optionBoxes = new SearchOptionBoxes(this);
    connect(m_optionBoxes, &SearchOptionBoxes::Toggled, m_problemLabel, &QLabel::hide);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &SEARCH_WORDS_WINDOW::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SEARCH_WORDS_WINDOW::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_searchEdit);
    layout->addWidget(m_optionBoxes);
    layout->addWidget(m_problemLabel);
    layout->addWidget(buttons);
    setMinimumWidth(470);

    m_searchEdit->setFocus();
}

void SEARCH_WORDS_WINDOW::accept()
{
    const QString typed = m_searchEdit->text();
    const SearchOptions options = m_optionBoxes->Chosen();
    const QString problem = TextPattern(typed, options).Problem();
    // An empty field is never held back, whatever Problem says: OK then closes the dialog with no
    // word.
    if (!typed.isEmpty() && !problem.isEmpty()) {
        m_problemLabel->setText(problem);
        m_problemLabel->show();
        m_searchEdit->setFocus();
        return;
    }
    // With nothing typed the word keeps its former value, which is empty in a new dialog.
    if (!typed.isEmpty())
        m_searchWord = typed;
    m_searchOptions = options;
    // Comes after the results are stored, because closing emits signals whose receivers may read
    // them.
    QDialog::accept();
}

void SEARCH_WORDS_WINDOW::reject()
{
    m_searchWord.clear();
    QDialog::reject();
}
