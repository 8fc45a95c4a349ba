// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QPrinter;
class QTextDocument;
class QWidget;

enum class PrintResult { Printed, Cancelled, NoPrinter, PrinterNotOpened };

// Prints every page of the body on the printer chosen in the print dialog
// (or into the PDF file chosen there). The title is not printed.
PrintResult PrintBody(const QTextDocument& body, QWidget* dialogParent);

// Lays the body out for the printer's page and prints all its pages; false
// when the printer cannot be opened.
bool PrintDocumentPages(const QTextDocument& body, QPrinter& printer);

// What to tell the user about a result; empty text when there is nothing to say.
QString PrintResultMessage(PrintResult result);
