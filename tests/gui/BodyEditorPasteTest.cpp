// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"
#include "richtext/qt/PictureImages.h"
#include "richtext/qt/RichTextConverter.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <sys/stat.h>

namespace {

// Draws a one-colour picture, encodes it as PNG in memory and returns it as a data address, so the
// pasted HTML carries its own picture and needs neither a file nor the network.
QString PngDataAddress()
{
    // The picture is 30 by 20 pixels while the HTML shows it at 60 by 40, so its display size
    // differs from its pixel size and must survive saving too.
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(QColor(10, 120, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// The clipboard takes ownership of the data, so callers create it with new and must not delete it.
// The paste goes through the real Ctrl+V key handling and not through a direct call.
void PasteWithKeys(QWidget& editor, QMimeData* mime)
{
    QApplication::clipboard()->setMimeData(mime);
    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
}

// Stops at the first run that carries a picture; it tells neither how many there are nor where.
bool HasPicture(const RichTextDocument& model)
{
    for (const Paragraph& paragraph : model.Paragraphs()) {
        for (const TextRun& run : paragraph.runs) {
            if (run.picture)
                return true;
        }
    }
    return false;
}

using BodyEditorPasteTest = MainWindowTest;

// What the editor shows right after a paste is what it shows after the
// article is saved and the notebook opened again.
TEST_F(BodyEditorPasteTest, PastedRichHtmlShowsTheSameAfterSavingAndReopening)
{
    const QString path = CreateNotebook("paste", "pw");
    Trigger(CommandId::NewArticle);
    TypeArticle("pasted", "");
    auto* mime = new QMimeData;
    mime->setHtml(u"<h1>Heading</h1><ul><li>first item</li><li>second item</li></ul>"
                  u"<ol><li>numbered</li></ol>"
                  u"<table border=1><tr><td><b>bold cell</b></td><td style='color:#c00000'>red cell</td></tr>"
                  u"<tr><td>c</td><td>d</td></tr></table>"
                  u"<p align=center><span style='color:#008000; background-color:#ffff00'>colours</span> "
                  u"<img src='"_qs
                  + PngDataAddress() + u"' width=60 height=40></p>"_qs);
    PasteWithKeys(*BodyEdit(), mime);

    // The model and the plain text are both taken before saving, to be compared with the reopened
    // article. The model covers formats, table and picture; the text covers what is read on
    // screen.
    const RichTextDocument pasted = RichTextConverter::ToModel(*BodyEdit()->document());
    const QString shownText = BodyEdit()->toPlainText();
    ASSERT_EQ(pasted.Tables().size(), 1u);
    EXPECT_TRUE(HasPicture(pasted));
    EXPECT_TRUE(shownText.contains(u"Heading\nfirst item\nsecond item\nnumbered\n"));
    // Paragraph 0 is the heading, so paragraph 1 is the first bullet item.
    EXPECT_EQ(pasted.Paragraphs()[1].format.listKind, ListKind::Bullet);

    Trigger(CommandId::SaveArticle);
    // A new window has to load the article from the file; the old editor would still hold the
    // pasted document and prove nothing.
    RestartWindow();
    OpenNotebook(path, "pw");
    ClickRow(0);
    EXPECT_EQ(RichTextConverter::ToModel(*BodyEdit()->document()), pasted);
    EXPECT_EQ(BodyEdit()->toPlainText(), shownText);
}

TEST_F(BodyEditorPasteTest, PastedImageIsStoredAsAPictureScaledToThePage)
{
    Trigger(CommandId::NewArticle);
    auto* mime = new QMimeData;
    // Wider than the page, so the picture has to be scaled down to exactly the page width. Either
    // picture format is accepted.
    QImage wide(2000, 100, QImage::Format_RGB32);
    wide.fill(Qt::darkGreen);
    mime->setImageData(wide);
    PasteWithKeys(*BodyEdit(), mime);
    const RichTextDocument pasted = RichTextConverter::ToModel(*BodyEdit()->document());
    ASSERT_TRUE(HasPicture(pasted));
    // The body was empty, so the picture is the first run of the first paragraph.
    const Picture& picture = *pasted.Paragraphs()[0].runs[0].picture;
    EXPECT_EQ(picture.pixelWidth, PictureImages::kPageWidthPixels);
    EXPECT_TRUE(picture.kind == PictureKind::Png || picture.kind == PictureKind::Jpeg);
}

// A pasted file is opened only when it is a regular file of a picture's
// size: a named pipe would hold the window for ever.
TEST_F(BodyEditorPasteTest, PastedPipeIsNotReadAndAddsNothing)
{
    Trigger(CommandId::NewArticle);
    // The name ends in .png, so the name alone does not rule the file out; its type must be looked
    // at.
    const QString pipe = QDir(QFileInfo(CreateNotebook("pipe", "pw")).path()).filePath("picture.png");
    // Nothing ever writes to this pipe, so opening it for reading would block: a regression shows
    // as a test that hangs.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    auto* mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(pipe)});
    PasteWithKeys(*BodyEdit(), mime);
    EXPECT_FALSE(HasPicture(RichTextConverter::ToModel(*BodyEdit()->document())));
}

} // namespace
