// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuiProbes.h"
#include "TwoEditorsWindow.h"
#include "ui/editors/BodyPrinter.h"
#include "ui/platform/PrintDialog.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// Prints the body editor's document to a PDF in a temporary folder and reads the pages back as
// text. Each print takes its target from an answer queued for the print dialog, so no dialog waits
// for a user and no real printer is needed.
class BodyPrinterTest : public ::testing::Test {
protected:
    TwoEditorsWindow w;
    QTemporaryDir dir;
    // Must be declared after dir, since members are initialised in order and this one asks dir for
    // its path.
    QString pdf = dir.filePath("body.pdf");

    // Gives the title a text that would be recognised in the PDF if it were printed along with the
    // body.
    void SetUp() override { w.titleEdit->setPlainText("TITLE NOT PRINTED"); }

    PrintResult PrintToPdf()
    {
        PrintDialog::setNextPdfFile(pdf);
        return PrintBody(*w.bodyEdit->document(), &w.window);
    }
};

TEST_F(BodyPrinterTest, ThreePageBodyPrintsThreePagesOfBodyTextWithoutTheTitle)
{
    QTextCursor cursor(w.bodyEdit->document());
    cursor.insertText("Text of page one");
    QTextBlockFormat newPage;
    // The break belongs to the block it precedes. Two blocks carry it, which gives three pages;
    // the first block has none, so no empty page comes first.
    newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(newPage);
    cursor.insertText("Text of page two");
    cursor.insertBlock(newPage);
    cursor.insertText("Text of page three");

    ASSERT_EQ(PrintToPdf(), PrintResult::Printed);

    EXPECT_EQ(PdfPageCount(pdf), 3);
    EXPECT_TRUE(PdfText(pdf, 1).contains("Text of page one"));
    EXPECT_TRUE(PdfText(pdf, 2).contains("Text of page two"));
    EXPECT_TRUE(PdfText(pdf, 3).contains("Text of page three"));
    EXPECT_FALSE(PdfText(pdf).contains("TITLE"));
}

TEST_F(BodyPrinterTest, LongBodyPrintsEveryLineOnAsManyPagesAsItNeeds)
{
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QString("Body line %1").arg(i, 3, 10, QChar('0'));
    w.bodyEdit->setPlainText(lines.join('\n'));

    ASSERT_EQ(PrintToPdf(), PrintResult::Printed);

    EXPECT_GT(PdfPageCount(pdf), 1);
    const QString text = PdfText(pdf);
    // Stops at the first missing line, so that one lost page does not report dozens of failures.
    for (const QString& line : lines)
        ASSERT_TRUE(text.contains(line)) << line.toStdString();
}

TEST_F(BodyPrinterTest, EmptyBodyPrintsOneEmptyPage)
{
    ASSERT_EQ(PrintToPdf(), PrintResult::Printed);
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_TRUE(PdfText(pdf).trimmed().isEmpty());
}

TEST_F(BodyPrinterTest, CancelPrintsNothing)
{
    w.bodyEdit->setPlainText("body");
    PrintDialog::setNextCancel();
    EXPECT_EQ(PrintBody(*w.bodyEdit->document(), &w.window), PrintResult::Cancelled);
    // Both a cancelled and a finished print give no message; the failures in the next test do.
    EXPECT_TRUE(PrintResultMessage(PrintResult::Cancelled).isEmpty());
    EXPECT_TRUE(PrintResultMessage(PrintResult::Printed).isEmpty());
}

TEST_F(BodyPrinterTest, PrinterThatIsMissingOrCannotBeOpenedGivesAClearMessage)
{
    w.bodyEdit->setPlainText("body");
    PrintDialog::setNextPrinterName("no such printer");
    const PrintResult missing = PrintBody(*w.bodyEdit->document(), &w.window);
    EXPECT_EQ(missing, PrintResult::NoPrinter);
    EXPECT_FALSE(PrintResultMessage(missing).isEmpty());

    // The folder does not exist, so the PDF cannot be created. This must be told apart from a
    // printer that is not found.
    PrintDialog::setNextPdfFile(dir.filePath("no-such-folder/body.pdf"));
    const PrintResult unopened = PrintBody(*w.bodyEdit->document(), &w.window);
    EXPECT_EQ(unopened, PrintResult::PrinterNotOpened);
    EXPECT_FALSE(PrintResultMessage(unopened).isEmpty());
}

} // namespace
