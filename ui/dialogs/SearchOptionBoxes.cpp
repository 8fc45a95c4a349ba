// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/SearchOptionBoxes.h"

#include "core/PreferenceList.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

// Shows three search options as check boxes and carries them between the screen, SearchOptions and
// the preferences. The ticks are loaded once, at construction; after that Chosen reads the boxes
// themselves. Toggling saves nothing: the preferences change only when Remember is called. Two
// free helpers build further parts of the search and replace dialogs.
SearchOptionBoxes::SearchOptionBoxes(QWidget* parent) : QWidget(parent)
{
    const SearchOptions remembered = Remembered();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    // AddBox puts its box into layout(), so the row layout must already be installed on this
    // widget. The order of the calls is the order on screen.
    m_matchCase = AddBox(tr("Match case"), QStringLiteral("matchCaseBox"), remembered.matchCase);
    m_matchAccents = AddBox(tr("Match accents"), QStringLiteral("matchAccentsBox"), remembered.matchAccents);
    m_regularExpression = AddBox(tr("Regular expression"), QStringLiteral("regexBox"), remembered.regularExpression);
    layout->addStretch();
}

QCheckBox* SearchOptionBoxes::AddBox(const QString& text, const QString& objectName, bool checked)
{
    auto* box = new QCheckBox(text, this);
    box->setObjectName(objectName);
    box->setAccessibleName(text);
    box->setChecked(checked);
    // Connected after setChecked, so ticking a remembered option does not emit Toggled. Signal is
    // joined to signal, and the box's bool is dropped because Toggled takes no argument.
    connect(box, &QCheckBox::toggled, this, &SearchOptionBoxes::Toggled);
    layout()->addWidget(box);
    return box;
}

SearchOptions SearchOptionBoxes::Chosen() const
{
    // Filled by position: three bools in another order would still compile but swap the options.
    return {m_matchCase->isChecked(), m_matchAccents->isChecked(), m_regularExpression->isChecked()};
}

SearchOptions SearchOptionBoxes::Remembered()
{
    return {
        Preferences::Flag(PreferenceList::kSearchMatchCase),
        Preferences::Flag(PreferenceList::kSearchMatchAccents),
        Preferences::Flag(PreferenceList::kSearchRegularExpression),
    };
}

void SearchOptionBoxes::Remember(const SearchOptions& options)
{
    Preferences::Set(PreferenceList::kSearchMatchCase, options.matchCase);
    Preferences::Set(PreferenceList::kSearchMatchAccents, options.matchAccents);
    Preferences::Set(PreferenceList::kSearchRegularExpression, options.regularExpression);
}

// The dialog owns the label, but the caller must add it to a layout. Hidden explicitly, it stays
// hidden when the dialog is shown, and takes no room in the layout until then.
QLabel* MakeProblemLabel(QWidget& dialog, const QString& objectName)
{
    auto* label = new QLabel(&dialog);
    label->setObjectName(objectName);
    label->setAccessibleName(SearchOptionBoxes::tr("Problem"));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #b00000"));
    label->hide();
    return label;
}

void AddFindAndReplaceRows(QFormLayout& layout, QLineEdit& find, QLineEdit& replacement)
{
    find.setObjectName(QStringLiteral("replaceFindEdit"));
    find.setAccessibleName(SearchOptionBoxes::tr("Find"));
    replacement.setObjectName(QStringLiteral("replacementEdit"));
    replacement.setAccessibleName(SearchOptionBoxes::tr("Replace with"));
    // The row's label becomes the field's buddy, so the letter after & moves the focus to the
    // field.
    layout.addRow(SearchOptionBoxes::tr("&Find:"), &find);
    layout.addRow(SearchOptionBoxes::tr("Replace &with:"), &replacement);
}
