// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/SEARCH_WORDS_WINDOW.h"

#include "core/PreferenceList.h"
#include "text/TextPattern.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QHBoxLayout>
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

    m_problemLabel = new QLabel(this);
    m_problemLabel->setObjectName("searchProblem");
    m_problemLabel->setAccessibleName("Problem");
    m_problemLabel->setWordWrap(true);
    m_problemLabel->setStyleSheet("color: #b00000");
    m_problemLabel->hide();
    connect(m_searchEdit, &QLineEdit::textEdited, m_problemLabel, &QLabel::hide);

    const SearchOptions remembered = RememberedOptions();
    m_matchCaseBox = AddOptionBox("Match case", "matchCaseBox", remembered.matchCase);
    m_matchAccentsBox = AddOptionBox("Match accents", "matchAccentsBox", remembered.matchAccents);
    m_regexBox = AddOptionBox("Regular expression", "regexBox", remembered.regularExpression);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &SEARCH_WORDS_WINDOW::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SEARCH_WORDS_WINDOW::reject);

    auto* options = new QHBoxLayout;
    for (QCheckBox* box : {m_matchCaseBox, m_matchAccentsBox, m_regexBox})
        options->addWidget(box);
    options->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_searchEdit);
    layout->addLayout(options);
    layout->addWidget(m_problemLabel);
    layout->addWidget(buttons);
    setMinimumWidth(470);

    m_searchEdit->setFocus();
}

QCheckBox* SEARCH_WORDS_WINDOW::AddOptionBox(const QString& text, const QString& objectName, bool checked)
{
    auto* box = new QCheckBox(text, this);
    box->setObjectName(objectName);
    box->setAccessibleName(text);
    box->setChecked(checked);
    connect(box, &QCheckBox::toggled, m_problemLabel, &QLabel::hide);
    return box;
}

SearchOptions SEARCH_WORDS_WINDOW::ChosenOptions() const
{
    return {m_matchCaseBox->isChecked(), m_matchAccentsBox->isChecked(), m_regexBox->isChecked()};
}

void SEARCH_WORDS_WINDOW::accept()
{
    const QString typed = m_searchEdit->text();
    const SearchOptions options = ChosenOptions();
    const QString problem = TextPattern(typed, options).Problem();
    if (!typed.isEmpty() && !problem.isEmpty()) {
        m_problemLabel->setText(problem);
        m_problemLabel->show();
        m_searchEdit->setFocus();
        return;
    }
    if (!typed.isEmpty())
        m_searchWord = typed;
    m_searchOptions = options;
    QDialog::accept();
}

void SEARCH_WORDS_WINDOW::reject()
{
    m_searchWord.clear();
    QDialog::reject();
}

SearchOptions SEARCH_WORDS_WINDOW::RememberedOptions()
{
    return {
        Preferences::Flag(PreferenceList::kSearchMatchCase),
        Preferences::Flag(PreferenceList::kSearchMatchAccents),
        Preferences::Flag(PreferenceList::kSearchRegularExpression),
    };
}

void SEARCH_WORDS_WINDOW::RememberOptions(const SearchOptions& options)
{
    Preferences::Set(PreferenceList::kSearchMatchCase, options.matchCase);
    Preferences::Set(PreferenceList::kSearchMatchAccents, options.matchAccents);
    Preferences::Set(PreferenceList::kSearchRegularExpression, options.regularExpression);
}
