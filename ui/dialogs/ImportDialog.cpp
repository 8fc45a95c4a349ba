// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/ImportDialog.h"

#include "ui/dialogs/OkCancelButtons.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ImportDialog::ImportDialog(QWidget* parent)
    : QDialog(parent),
      m_file(new QRadioButton(QStringLiteral("A file: text, Markdown, HTML, RTF or CherryTree (.ctd, .ctb)"), this)),
      m_folder(new QRadioButton(QStringLiteral("A folder of such files, with its subfolders"), this))
{
    setWindowTitle(QStringLiteral("Import"));
    setAccessibleName(QStringLiteral("Import"));
    m_file->setAccessibleName(QStringLiteral("Import a file"));
    m_file->setObjectName(QStringLiteral("importFile"));
    m_folder->setAccessibleName(QStringLiteral("Import a folder"));
    m_folder->setObjectName(QStringLiteral("importFolder"));
    m_file->setChecked(true);

    QDialogButtonBox* buttons = MakeOkCancelButtons(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_file);
    layout->addWidget(m_folder);
    layout->addWidget(buttons);
}

bool ImportDialog::Folder() const { return m_folder->isChecked(); }
