// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editors/BodyPrinter.h"

#include "ui/platform/PrintDialog.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <memory>

namespace {

// Prints a text document page by page and turns the outcome into a message. PrintBody lets the
// user choose a printer, checks it and calls PrintDocumentPages, which lays out a copy of the body
// and has PaintPage draw each page. The document is one tall strip: with pages 1000 high, page
// index 2 covers 2000 to 3000, so the painter is moved up by 2000 and clipped to that part. Text
// without a colour of its own is drawn black, whatever the window's palette.
void PaintPage(QPainter& painter, QTextDocument& document, int pageIndex, const QSizeF& pageSize)
{
    const QRectF pageOnDocument(QPointF(0, pageIndex * pageSize.height()), pageSize);
    painter.save();
    painter.translate(0, -pageOnDocument.top());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = pageOnDocument;
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

// A PDF file needs its name; otherwise a printer of the system must exist.
// Where Qt has no printing support it turns a printer choice into a PDF
// output without a file name.
bool HasPrinterToPrintOn(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    // Besides being valid, the printer must still be known to the system under its name.
    return printer.isValid() && !QPrinterInfo::printerInfo(printer.printerName()).isNull();
}

} // namespace

bool PrintDocumentPages(const QTextDocument& body, QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // A copy laid out in the printer's resolution, paged by its printable area.
    const std::unique_ptr<QTextDocument> document(body.clone());
    // The layout measures fonts by this device, so it is set before the pages are sized and
    // counted.
    document->documentLayout()->setPaintDevice(&printer);
    // In pixels at the printer's resolution, the unit the layout now uses: a printable area of 8
    // by 10 inches at 600 dpi is 4800 by 6000.
    const QSizeF pageSize = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    document->setPageSize(pageSize);
    // Asked only after setPageSize, because a document without a page size is not divided into
    // pages.
    const int pageCount = document->pageCount();
    for (int page = 0; page < pageCount; ++page) {
        // begin() has already opened the first page, so three pages need two calls of newPage; a
        // call before the first would leave a blank sheet.
        if (page > 0)
            printer.newPage();
        PaintPage(painter, *document, page, pageSize);
    }
    return painter.end();
}

PrintResult PrintBody(const QTextDocument& body, QWidget* dialogParent)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!PrintDialog::Choose(dialogParent, printer))
        return PrintResult::Cancelled;
    // Can be checked only after the dialog, which sets the printer or the PDF file.
    if (!HasPrinterToPrintOn(printer))
        return PrintResult::NoPrinter;
    return PrintDocumentPages(body, printer) ? PrintResult::Printed : PrintResult::PrinterNotOpened;
}

QString PrintResultMessage(PrintResult result)
{
    switch (result) {
    case PrintResult::NoPrinter:
        return QCoreApplication::translate("BodyPrinter",
                                           "No printer is available. Choose a printer, or print to a PDF file.");
    case PrintResult::PrinterNotOpened:
        return QCoreApplication::translate("BodyPrinter", "The printer could not be opened. Nothing was printed.");
    // Neither result needs words. With each value listed and no default, a compiler can warn when
    // a new PrintResult is not handled here.
    case PrintResult::Printed:
    case PrintResult::Cancelled: break;
    }
    return {};
}
