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

struct Choice {
    const char* text;
    ExportFormat format;
    bool singleFile;
};

const Choice kChoices[] = {
    {"A folder of RTF files, one per article", ExportFormat::Rtf, false},
    {"A folder of text files, one per article", ExportFormat::Text, false},
    {"A folder of Markdown files, one per article", ExportFormat::Markdown, false},
    {"A folder of HTML pages, one per article, with an index", ExportFormat::Html, false},
    {"One HTML page with a table of contents", ExportFormat::Html, true},
    {"One PDF document with a table of contents", ExportFormat::Pdf, true},
};

} // namespace

ExportDialog::ExportDialog(QWidget* parent) : QDialog(parent), m_choice(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("Export"));
    setAccessibleName(QStringLiteral("Export"));
    for (const Choice& choice : kChoices)
        m_choice->addItem(QString::fromUtf8(choice.text));
    m_choice->setAccessibleName(QStringLiteral("Export as"));
    m_choice->setObjectName(QStringLiteral("exportChoice"));

    auto* warning = new QLabel(PlaintextFiles::Warning(), this);
    warning->setWordWrap(true);
    warning->setAccessibleName(QStringLiteral("Warning"));
    QDialogButtonBox* buttons = MakeOkCancelButtons(*this);

    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Export the notebook as:"), this);
    label->setBuddy(m_choice);
    layout->addWidget(label);
    layout->addWidget(m_choice);
    layout->addWidget(warning);
    layout->addWidget(buttons);
}

ExportFormat ExportDialog::Format() const { return kChoices[m_choice->currentIndex()].format; }

bool ExportDialog::SingleFile() const { return kChoices[m_choice->currentIndex()].singleFile; }
