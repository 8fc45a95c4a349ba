// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/TableSizeDialog.h"

#include "richtext/RichTextDocument.h"
#include "ui/dialogs/OkCancelButtons.h"
#include "ui/platform/ModalDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

namespace {

// Asks for a table's size with two spin boxes, whose ranges keep each count between 1 and its
// maximum, so callers never get zero. CountBox makes the boxes, the constructor lays them out, and
// Ask runs the dialog and returns a size only after OK.
QSpinBox* CountBox(const QString& name, int maximum, int value, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // Set before the value, since setValue cuts to the range in force, by default 0 to 99.
    box->setRange(1, maximum);
    box->setValue(value);
    return box;
}

} // namespace

TableSizeDialog::TableSizeDialog(QWidget* parent)
    : QDialog(parent),
      m_rows(CountBox(QStringLiteral("tableRowsBox"), kMaxRows, 2, this)),
      m_columns(CountBox(QStringLiteral("tableColumnsBox"), kMaxTableColumns, 2, this))
{
    setObjectName(QStringLiteral("TableSizeDialog"));
    setWindowTitle(tr("Insert Table"));
    m_rows->setAccessibleName(tr("Rows"));
    m_columns->setAccessibleName(tr("Columns"));
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("&Rows:"), m_rows);
    layout->addRow(tr("&Columns:"), m_columns);
    layout->addRow(MakeOkCancelButtons(*this));
    m_rows->setFocus();
}

std::optional<QSize> TableSizeDialog::Ask(QWidget* parent)
{
    TableSizeDialog dialog(parent);
    if (ModalDialog::Run(dialog) != QDialog::Accepted)
        return std::nullopt;
    // QSize takes the width first: 3 rows and 5 columns give QSize(5, 3).
    return QSize(dialog.m_columns->value(), dialog.m_rows->value());
}
