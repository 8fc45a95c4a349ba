// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QPrinter;
class QWidget;

// The print dialog of the program: Qt's dialog, which also offers printing
// to a PDF file. Tests queue the next choice: a PDF file to print to, a
// printer by name, or a cancel. In scripted mode an unanswered dialog counts
// as cancelled and is noted with DialogScript.
class PrintDialog {
public:
    // Sets the printer up as chosen; false when cancelled.
    static bool Choose(QWidget* parent, QPrinter& printer);

    // ---- test hooks ----
    static void setNextPdfFile(const QString& path);
    static void setNextPrinterName(const QString& printerName);
    static void setNextCancel();
};
