// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/BodyReplaceDialog.h"

#include "text/TextPattern.h"
#include "ui/dialogs/SearchOptionBoxes.h"
#include "ui/editors/BodyReplace.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Replaces text in an article's body while the dialog stays open. Both replace buttons first get a
// usable pattern from TypedPattern, then pass it with the editor and the replacement to the
// functions that change the body, and Tell shows the outcome. A pattern with a problem is
// explained in its own label and the body is left alone. The dialog keeps a plain pointer to the
// editor, which must outlive its use here. AddButton drops the mnemonic sign from the accessible
// name: "Replace &All" is read as "Replace All".
QPushButton* AddButton(QDialogButtonBox& buttons, const QString& text, const QString& objectName,
                       QDialogButtonBox::ButtonRole role)
{
    QPushButton* button = buttons.addButton(text, role);
    button->setObjectName(objectName);
    button->setAccessibleName(QString(text).remove(u'&'));
    return button;
}

} // namespace

BodyReplaceDialog::BodyReplaceDialog(QTextEdit& body, QWidget* parent)
    : QDialog(parent),
      m_body(&body),
      m_findEdit(new QLineEdit(this)),
      m_replacementEdit(new QLineEdit(this)),
      m_optionBoxes(new SearchOptionBoxes(this)),
      m_problemLabel(MakeProblemLabel(*this, QStringLiteral("replaceProblem"))),
      m_outcomeLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("BodyReplaceDialog"));
    setWindowTitle(tr("Replace"));
    m_outcomeLabel->setObjectName(QStringLiteral("replaceOutcome"));
    m_outcomeLabel->setAccessibleName(tr("Outcome"));
    // The problem shown belongs to the pattern last tried, so it goes as soon as the user edits
    // the expression or switches an option.
    connect(m_findEdit, &QLineEdit::textEdited, m_problemLabel, &QLabel::hide);
    connect(m_optionBoxes, &SearchOptionBoxes::Toggled, m_problemLabel, &QLabel::hide);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* replace =
        AddButton(*buttons, tr("&Replace"), QStringLiteral("replaceButton"), QDialogButtonBox::ActionRole);
    QPushButton* replaceAll =
        AddButton(*buttons, tr("Replace &All"), QStringLiteral("replaceAllButton"), QDialogButtonBox::ActionRole);
    QPushButton* close = AddButton(*buttons, tr("Close"), QStringLiteral("closeButton"), QDialogButtonBox::RejectRole);
    // Enter in either text field then replaces one match, not all of them.
    replace->setDefault(true);
    connect(replace, &QPushButton::clicked, this, &BodyReplaceDialog::ReplaceOne);
    connect(replaceAll, &QPushButton::clicked, this, &BodyReplaceDialog::ReplaceAll);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QFormLayout(this);
    AddFindAndReplaceRows(*layout, *m_findEdit, *m_replacementEdit);
    layout->addRow(m_optionBoxes);
    layout->addRow(m_problemLabel);
    layout->addRow(m_outcomeLabel);
    layout->addRow(buttons);
    setMinimumWidth(470);
}

void BodyReplaceDialog::ShowFor(const QString& word)
{
    // With nothing selected in the body, the expression from the last use stays.
    if (!word.isEmpty())
        m_findEdit->setText(word);
    m_outcomeLabel->clear();
    show();
    // The dialog may already be open behind the window, where show() alone would change nothing;
    // it is brought to the front and the expression selected, so that typing replaces it.
    raise();
    activateWindow();
    m_findEdit->setFocus();
    m_findEdit->selectAll();
}

std::optional<TextPattern> BodyReplaceDialog::TypedPattern()
{
    TextPattern pattern(m_findEdit->text(), m_optionBoxes->Chosen());
    // An empty expression is no error: the button does nothing and no problem is shown.
    if (pattern.IsEmpty())
        return std::nullopt;
    if (const QString problem = pattern.Problem(); !problem.isEmpty()) {
        m_problemLabel->setText(problem);
        m_problemLabel->show();
        return std::nullopt;
    }
    // Reached only with a usable pattern, so options that make an expression fail are not
    // remembered.
    SearchOptionBoxes::Remember(pattern.Options());
    return pattern;
}

void BodyReplaceDialog::ReplaceOne()
{
    const std::optional<TextPattern> pattern = TypedPattern();
    if (!pattern)
        return;
    // The two flags are independent. When no match was selected yet, a press may only find one:
    // replaced is false and found is true, and the empty text clears the outcome of the press
    // before.
    const ReplaceStep step = ReplaceAndFindNext(*m_body, *pattern, m_replacementEdit->text());
    if (!step.found)
        Tell(step.replaced ? tr("Replaced; no more matches.") : tr("Not found."));
    else
        Tell(step.replaced ? tr("Replaced.") : QString());
}

void BodyReplaceDialog::ReplaceAll()
{
    const std::optional<TextPattern> pattern = TypedPattern();
    if (!pattern)
        return;
    // The count picks the message: 0 gives "Not found.", 3 gives "3 replaced."
    const int replaced = ReplaceAllInEditor(*m_body, *pattern, m_replacementEdit->text());
    Tell(replaced == 0 ? tr("Not found.") : tr("%1 replaced.").arg(replaced));
}

void BodyReplaceDialog::Tell(const QString& outcome) { m_outcomeLabel->setText(outcome); }
