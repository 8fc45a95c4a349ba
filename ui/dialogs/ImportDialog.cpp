// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/ImportDialog.h"

#include "ui/dialogs/OkCancelButtons.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Asks whether to import a file or a folder and keeps the answer in two radio buttons. They share
// a parent, so Qt lets only one be checked, and the file is checked from the start; Folder
// therefore has to look at one button only.
ImportDialog::ImportDialog(QWidget* parent)
    : QDialog(parent),
      m_file(new QRadioButton(tr("A file: text, Markdown, HTML, RTF or CherryTree (.ctd, .ctb)"), this)),
      m_folder(new QRadioButton(tr("A folder of such files, with its subfolders"), this))
{
    setWindowTitle(tr("Import"));
    setAccessibleName(tr("Import"));
    m_file->setAccessibleName(tr("Import a file"));
    m_file->setObjectName(QStringLiteral("importFile"));
    m_folder->setAccessibleName(tr("Import a folder"));
    m_folder->setObjectName(QStringLiteral("importFolder"));
    m_file->setChecked(true);

    QDialogButtonBox* buttons = MakeOkCancelButtons(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_file);
    layout->addWidget(m_folder);
    layout->addWidget(buttons);
}

// False means that a file is to be imported, as one of the two is checked at all times.
bool ImportDialog::Folder() const { return m_folder->isChecked(); }
