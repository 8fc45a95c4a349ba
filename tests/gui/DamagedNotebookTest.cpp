// SPDX-License-Identifier: GPL-3.0-or-later
// A notebook that does not open because it is damaged gets the check's
// diagnosis and the offer to salvage what survived into a new notebook.
#include "MainWindowFixture.h"

#include "ui/platform/FileDialog.h"
#include "ui/platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextEdit>

namespace {

class DamagedNotebook : public MainWindowTest {
protected:
    // A notebook of three articles whose end (inside the last, long one) is cut off.
    QString TruncatedNotebook()
    {
        const QString path = CreateNotebook("diary", "pw");
        SaveNewArticle("first", "one");
        SaveNewArticle("second", "two");
        Trigger(CommandId::NewArticle);
        TitleEdit()->setPlainText("third");
        BodyEdit()->setPlainText(QString(4000, 'x')); // long enough to be cut inside; typed it would take seconds
        Trigger(CommandId::SaveArticle);
        const qint64 size = QFileInfo(path).size();
        EXPECT_TRUE(QFile::resize(path, size - 2048 - size % 32));
        MessageBox::takeShownTexts();
        return path;
    }

    // `salvageTo` answers the save dialog that a Yes brings, after the open dialog's `path`.
    QStringList OpenAnswering(const QString& path, MessageBox::Answer answer, const QString& salvageTo = {})
    {
        MessageBox::setNextAnswer(answer);
        FileDialog::setNextFileName(path);
        if (!salvageTo.isEmpty())
            FileDialog::setNextFileName(salvageTo);
        Trigger(CommandId::OpenFile);
        return MessageBox::takeShownTexts();
    }
};

} // namespace

TEST_F(DamagedNotebook, OpeningOffersSalvageOfTheIntactArticles)
{
    const QString path = TruncatedNotebook();
    const QString salvaged = m_folders.path("rescued.SP");
    QueuePasswordEntry("pw");
    const QStringList shown = OpenAnswering(path, MessageBox::Answer::Yes, salvaged);

    ASSERT_EQ(shown.size(), 2) << shown.join("\n").toStdString();
    EXPECT_TRUE(shown[0].contains("damaged from byte")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("Salvage the articles into a new notebook?"));
    EXPECT_TRUE(shown[1].contains("salvaged into")) << shown[1].toStdString();
    EXPECT_EQ(StoredTitles(salvaged, "pw"), QStringList({"first", "second"}));
    EXPECT_EQ(StoredBodyText(salvaged, "pw", "second"), "two");
    EXPECT_TRUE(IndexTitles().isEmpty()) << "the damaged notebook is not opened";
}

TEST_F(DamagedNotebook, DecliningSalvageWritesNothing)
{
    const QString path = TruncatedNotebook();
    const QByteArray damaged = [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    QueuePasswordEntry("pw"); // its check, at the start of the file, is asked for before the rest is read
    const QStringList shown = OpenAnswering(path, MessageBox::Answer::No);

    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("damaged from byte"));
    EXPECT_EQ(QDir(m_folders.root()).entryList({"*.SP"}, QDir::Files), QStringList("diary.SP"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged);
}
