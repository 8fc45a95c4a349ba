#include "ui/platform/PrintDialog.h"

#include "ui/platform/DialogScript.h"
#include "ui/platform/FocusReturn.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QQueue>
#include <functional>

namespace {

using Answer = std::function<bool(QPrinter&)>;
QQueue<Answer> g_answers;

bool RunQtDialog(QWidget* parent, QPrinter& printer)
{
    const FocusReturn focusReturn(parent);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

bool PrintDialog::Choose(QWidget* parent, QPrinter& printer)
{
    if (!DialogScript::isScripted())
        return RunQtDialog(parent, printer);
    if (!g_answers.isEmpty())
        return g_answers.dequeue()(printer);
    DialogScript::noteUnexpected("print dialog");
    return false;
}

void PrintDialog::setNextPdfFile(const QString& path)
{
    g_answers.enqueue([path](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
}

void PrintDialog::setNextPrinterName(const QString& printerName)
{
    g_answers.enqueue([printerName](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(printerName);
        return true;
    });
}

void PrintDialog::setNextCancel()
{
    g_answers.enqueue([](QPrinter&) { return false; });
}
