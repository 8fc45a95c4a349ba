// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/ExportDialog.h"

#include "ui/dialogs/OkCancelButtons.h"

#include "exchange/PlaintextFiles.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Lets the user pick an export format and shape from one list. Each entry joins the text shown
// with the format and the single-file flag it stands for; the constructor fills the combo box from
// the table, and Format and SingleFile look the current index up in it again.
struct Choice {
    const char* text;
    ExportFormat format;
    bool singleFile;
};

// A row's position is its index in the combo box, so both must keep the same order. Rows 3 and 4
// are both Html and differ only in singleFile: the first makes a folder, the second one page.
const Choice kChoices[] = {
    {QT_TRANSLATE_NOOP("ExportDialog", "A folder of RTF files, one per article"), ExportFormat::Rtf, false},
    {QT_TRANSLATE_NOOP("ExportDialog", "A folder of text files, one per article"), ExportFormat::Text, false},
    {QT_TRANSLATE_NOOP("ExportDialog", "A folder of Markdown files, one per article"), ExportFormat::Markdown, false},
    {QT_TRANSLATE_NOOP("ExportDialog", "A folder of HTML pages, one per article, with an index"), ExportFormat::Html,
     false},
    {QT_TRANSLATE_NOOP("ExportDialog", "One HTML page with a table of contents"), ExportFormat::Html, true},
    {QT_TRANSLATE_NOOP("ExportDialog", "One PDF document with a table of contents"), ExportFormat::Pdf, true},
};

} // namespace

ExportDialog::ExportDialog(QWidget* parent) : QDialog(parent), m_choice(new QComboBox(this))
{
    setWindowTitle(tr("Export"));
    setAccessibleName(tr("Export"));
    for (const Choice& choice : kChoices)
        m_choice->addItem(tr(choice.text));
    m_choice->setAccessibleName(tr("Export as"));
    m_choice->setObjectName(QStringLiteral("exportChoice"));

    auto* warning = new QLabel(PlaintextFiles::Warning(), this);
    warning->setWordWrap(true);
    warning->setAccessibleName(tr("Warning"));
    QDialogButtonBox* buttons = MakeOkCancelButtons(*this);

    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("Export the notebook as:"), this);
    label->setBuddy(m_choice);
    layout->addWidget(label);
    layout->addWidget(m_choice);
    layout->addWidget(warning);
    layout->addWidget(buttons);
}

// The index is valid without a check: the box is filled from a table that is not empty, and Qt
// makes the first item added the current one.
ExportFormat ExportDialog::Format() const { return kChoices[m_choice->currentIndex()].format; }

bool ExportDialog::SingleFile() const { return kChoices[m_choice->currentIndex()].singleFile; }
