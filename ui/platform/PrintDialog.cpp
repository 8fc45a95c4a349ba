// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/PrintDialog.h"

#include "ui/platform/DialogScript.h"
#include "ui/platform/FocusReturn.h"
#include "ui/platform/ScriptedAnswers.h"

#include <QPrintDialog>
#include <QPrinter>
#include <functional>

namespace {

using Answer = std::function<bool(QPrinter&)>;
// Each entry sets up the printer itself and returns whether printing was accepted.
ScriptedAnswers<Answer> g_answers("print dialog");

// Leaves the printer untouched; used both as a queued cancel and as the fallback when nothing is
// queued.
bool Cancel(QPrinter&) { return false; }

bool RunQtDialog(QWidget* parent, QPrinter& printer)
{
    const FocusReturn focusReturn(parent);
    QPrintDialog dialog(&printer, parent);
    // Selection, page range and current page are switched off, so the dialog does not offer to
    // print a part; printing to a file stays available.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

bool PrintDialog::Choose(QWidget* parent, QPrinter& printer)
{
    // Unlike the message boxes, scripted mode opens no dialog at all: the queued answer is applied
    // straight to the printer.
    if (!DialogScript::isScripted())
        return RunQtDialog(parent, printer);
    return g_answers.Next("print dialog", Cancel)(printer);
}

void PrintDialog::setNextPdfFile(const QString& path)
{
    // The path is captured by value because the answer runs later, when Choose is called.
    g_answers.Queue([path](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
}

void PrintDialog::setNextPrinterName(const QString& printerName)
{
    g_answers.Queue([printerName](QPrinter& printer) {
        // Puts the printer back to native output in case an earlier choice set the same object to
        // PDF.
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(printerName);
        return true;
    });
}

void PrintDialog::setNextCancel() { g_answers.Queue(Cancel); }
