// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QSize>
#include <optional>

class QSpinBox;

// FORMAT > Insert Table…: asks how many rows and columns the new table has.
class TableSizeDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMaxRows = 500;

    explicit TableSizeDialog(QWidget* parent);

    // Columns as width and rows as height, or none when the dialog was cancelled.
    static std::optional<QSize> Ask(QWidget* parent);

private:
    QSpinBox* m_rows;
    QSpinBox* m_columns;
};
