// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/ExportTarget.h"

#include <QDialog>

class QComboBox;

// Asks how to export the open notebook: a folder of one file per article in
// one of four formats, or one HTML or PDF file. Says that exported files are
// not enciphered.
class ExportDialog : public QDialog {
    Q_OBJECT

public:
    explicit ExportDialog(QWidget* parent = nullptr);

    // The chosen format, and whether it makes one file rather than a folder.
    ExportFormat Format() const;
    bool SingleFile() const;

private:
    QComboBox* m_choice;
};
