// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "ui/platform/FileDialog.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QRadioButton>
#include <QTest>

namespace {

// Drives export and import through the main window's commands, with the dialogs answered in
// advance. A test queues a filler for the options dialog, a file name for the file dialog and,
// where a question comes up, its answer; then it triggers the command and looks at the files, the
// index and the messages shown. The queueing has to come first, because the command runs its
// dialogs before Trigger returns.
class ExchangeWindow : public MainWindowTest {
protected:
    void ChooseExport(int choice)
    {
        // `choice` is captured by value because the filler runs after this method has returned. A
        // failed ASSERT inside leaves just the filler, not the test.
        ModalDialog::setNextFiller([choice](QDialog& dialog) {
            auto* combo = dialog.findChild<QComboBox*>("exportChoice");
            ASSERT_NE(combo, nullptr);
            combo->setCurrentIndex(choice);
            FillDialog(dialog, {});
        });
    }

    void ChooseImportFolder()
    {
        ModalDialog::setNextFiller([](QDialog& dialog) {
            auto* folder = dialog.findChild<QRadioButton*>("importFolder");
            ASSERT_NE(folder, nullptr);
            QTest::mouseClick(folder, Qt::LeftButton);
            FillDialog(dialog, {});
        });
    }
};

} // namespace

TEST_F(ExchangeWindow, ExportThenImportThroughTheToolsMenu)
{
    CreateNotebook("notes", "pw");
    SaveNewArticle("First", "one");
    SaveNewArticle("Second", "two");
    // Drops the messages shown so far, so that the count below covers the export alone.
    MessageBox::takeShownTexts();

    const QString folder = m_folders.path("exported");
    ChooseExport(1); // text files
    FileDialog::setNextFileName(folder);
    Trigger(CommandId::Export);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"001 First.txt", "002 Second.txt", "index.html"}));
    const QStringList told = MessageBox::takeShownTexts();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("not enciphered")) << told[0].toStdString();

    ChooseImportFolder();
    FileDialog::setNextFileName(folder);
    Trigger(CommandId::Import);
    // The import goes into the notebook the files came from, so both titles are already taken and
    // the new articles get " (2)". The folder holds three files, but index.html does not become an
    // article.
    EXPECT_EQ(IndexTitles(), QStringList({"First", "Second", "First (2)", "Second (2)"}));
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList{"2 articles imported."});
}

TEST_F(ExchangeWindow, PdfExportAsksBeforeReplacingAFile)
{
    CreateNotebook("notes", "pw");
    SaveNewArticle("Only", "words");
    const QString pdf = m_folders.path("book.pdf");
    ChooseExport(5);
    FileDialog::setNextFileName(pdf);
    Trigger(CommandId::Export);
    EXPECT_TRUE(QFile::exists(pdf));
    // The size is the yardstick for the second export: after the answer No, it must be the same.
    const qint64 size = QFileInfo(pdf).size();

    ChooseExport(5);
    FileDialog::setNextFileName(m_folders.path("book")); // the extension is added
    MessageBox::setNextAnswer(MessageBox::Answer::No);
    MessageBox::takeShownTexts();
    Trigger(CommandId::Export);
    EXPECT_EQ(QFileInfo(pdf).size(), size);
    EXPECT_TRUE(MessageBox::takeShownTexts().join("").contains("already exists"));
}

TEST_F(ExchangeWindow, ImportOfAProtectedCherryTreeDocumentIsRefused)
{
    CreateNotebook("notes", "pw");
    const QString protectedDocument = m_folders.path("tree.ctz");
    QFile file(protectedDocument);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two bytes are enough here: the document is refused without there being a real archive to
    // read.
    file.write("7z");
    file.close();
    MessageBox::takeShownTexts();
    QueueDialog({});
    FileDialog::setNextFileName(protectedDocument);
    Trigger(CommandId::Import);
    EXPECT_TRUE(MessageBox::takeShownTexts().join("").contains("save it unprotected"));
    // The refusal must leave the notebook, which has no articles yet, as empty as it was.
    EXPECT_EQ(IndexTitles(), QStringList());
}
