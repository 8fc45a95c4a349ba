// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentPrinting.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfText.h"
#include "richtext/RtfWriter.h"
#include "richtext/qt/RichTextConverter.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <sys/stat.h>

namespace {

// Checks the bridge between RichTextDocument and Qt's QTextDocument in both directions: Fill and
// LoadRtf lead into the Qt document, ToModel and SaveRtf lead back. One group of tests demands
// that the text PlainTextOfRtf takes from RTF equals what the Qt document shows after loading the
// same RTF. The others send models or edited documents through the bridge and compare models and
// character formats, including which properties stay unset. The last test checks that converting
// pasted HTML does not block on a picture path that is a named pipe.
const RgbColor kSearchGreen{25, 255, 25};

// Gives the reference for the agreement tests. toPlainText turns paragraph and line separators and
// the frame markers U+FDD0 and U+FDD1 into newlines, and no-break spaces into blanks, so
// PlainTextOfRtf has to make the same replacements.
QString ShownText(std::string_view rtf)
{
    QTextDocument document;
    RichTextConverter::LoadRtf(document, rtf);
    return document.toPlainText();
}

// Texts with every character the plain text treats in a special way.
const QString kAwkwardTexts[] = {
    u""_qs,
    u"plain words"_qs,
    u"\n"_qs,
    u"\n\n\n"_qs,
    u"a\r\nb\rc\u2029d\u2028e"_qs,
    u"tab\tnbsp\u00a0soft\u00adhyphen\u2011"_qs,
    u"frame\ufdd0markers\ufdd1"_qs,
    u"object\ufffcreplacement"_qs,
    u"controls \u0001\u0008\u000b\u000c\u001f\u007f end"_qs,
    u"\U0001F600 \u65e5\u672c \u00e9"_qs,
    QString(u"lone "_qs + QChar(0xD800) + u" surrogate"_qs),
};

// No expected text is written down; the two ways of getting it are compared with each other. A
// change to the replacements on one side therefore has to be made on the other side too.
TEST(RichTextConverter, PlainTextAgreesWithTheLoadedDocument)
{
    for (const QString& text : kAwkwardTexts) {
        const std::string rtf = RtfFromPlainText(text);
        EXPECT_EQ(PlainTextOfRtf(rtf), ShownText(rtf)) << text.toStdString();
    }
}

TEST(RichTextConverter, PlainTextAgreesForEscapedCharacters)
{
    for (const char* rtf : {
             R"({\rtf1 a\u10?b\u13?c\u8233?d\u8232?e\u0?f\u64976?g})",
             R"({\rtf1 x\~y\-z\_w\emdash\bullet\lquote\zwj\cell\row end\par\par})",
             "{\\rtf1\\ansi\\ansicpg1252 \\'0d\\'0a\\'85\\'a0\\'81\\'00}",
             "not rtf\r\n\xff\xfe bytes",
         })
        EXPECT_EQ(PlainTextOfRtf(rtf), ShownText(rtf)) << rtf;
}

TEST(RichTextConverter, ModelSurvivesTheTextDocument)
{
    RichTextDocument model;
    CharacterFormat format;
    format.face = "Liberation Serif";
    // An odd number of half points, 12.5 pt, shows that the size is not rounded to whole points on
    // the way.
    format.halfPoints = 25;
    format.bold = format.italic = format.underline = format.strikeOut = true;
    // Black is set explicitly and must come back as a colour, not as the absence of one.
    format.textColor = RgbColor{0, 0, 0};
    format.backgroundColor = kSearchGreen;
    // The newline ends the paragraph, while U+2028 breaks the line inside it. Plain text shows
    // both as a newline, so the comparison of models is what tells them apart.
    model.AppendText(u"first\tline\u2028wrapped\n", CharacterFormat{});
    model.AppendText(u"formatted", format);
    model.AppendText(u" plain\n\n", CharacterFormat{});

    QTextDocument document;
    RichTextConverter::Fill(document, model);
    EXPECT_EQ(RichTextConverter::ToModel(document), model);
    EXPECT_EQ(document.toPlainText(), model.PlainText());
}

// Text naming no font shows in the document's default font; a save gives
// back the default and the text still naming no font.
TEST(RichTextConverter, DefaultFontAndRaisedTextSurviveTheTextDocument)
{
    RichTextDocument model;
    model.SetDefaultFont(DocumentFont{"Liberation Mono", 20});
    CharacterFormat superscript;
    superscript.vertical = VerticalPlace::Superscript;
    CharacterFormat raised;
    // A negative shift lowers the text and has to arrive in Qt as a negative baselineOffset.
    raised.baselineShift = -4;
    model.AppendText(u"E = mc", CharacterFormat{});
    model.AppendText(u"2", superscript);
    model.AppendText(u" low", raised);

    QTextDocument document;
    RichTextConverter::Fill(document, model);
    const QTextCharFormat shown = document.find("E = mc").charFormat();
    EXPECT_EQ(shown.fontFamilies().toStringList(), QStringList{"Liberation Mono"});
    // The default size of 20 half points shows as 10 pt.
    EXPECT_EQ(shown.fontPointSize(), 10.0);
    EXPECT_EQ(document.find("2").charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_LT(document.find("low").charFormat().baselineOffset(), 0);
    EXPECT_EQ(RichTextConverter::ToModel(document), model);
}

TEST(RichTextConverter, LoadingReplacesTheContentWithoutAnUndoStep)
{
    QTextDocument document;
    QTextCursor(&document).insertText("old text");
    RichTextConverter::LoadRtf(document, RtfFromPlainText(u"new"));
    EXPECT_EQ(document.toPlainText(), u"new");
    // The insertText above left an undo step, which loading must discard. Recording must be on
    // again afterwards, or the user's next edits could not be undone.
    EXPECT_FALSE(document.isUndoAvailable());
    EXPECT_TRUE(document.isUndoRedoEnabled());
}

// A body that names no font shows in the editor's own font, which loading leaves alone.
TEST(RichTextConverter, LoadingKeepsTheEditorsDefaultFont)
{
    QTextDocument document;
    QFont arial("Arial");
    arial.setPointSizeF(12.5);
    document.setDefaultFont(arial);
    RichTextConverter::LoadRtf(document, RtfFromPlainText(u"plain"));
    EXPECT_EQ(document.defaultFont(), arial);
    const QTextCharFormat format = document.find("plain").charFormat();
    // hasProperty tells a property that was never set from one set to the same value as the
    // default, which reading the font alone could not do.
    EXPECT_FALSE(format.hasProperty(QTextFormat::FontFamilies));
    EXPECT_FALSE(format.hasProperty(QTextFormat::FontPointSize));
}

// An edit session as the body editor has it: typed text, a font and colour
// from the dialogs, the search highlighting, a link marked by the link
// detection. Everything but the link's anchor comes back after a save.
TEST(RichTextConverter, EditedDocumentSurvivesASave)
{
    QTextDocument edited;
    edited.setDefaultFont(QFont("Arial", 12));
    QTextCursor cursor(&edited);
    cursor.insertText("Visit https://example.org/ today\nsecond\tline");
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref("https://example.org/");
    QTextCursor linkRange(&edited);
    // Positions count characters from the start: the address fills 6 up to 26, and "today" fills
    // 27 up to 32. Changing the inserted text means adjusting these numbers.
    linkRange.setPosition(6);
    linkRange.setPosition(26, QTextCursor::KeepAnchor);
    // Merging sets just the properties that the given format holds, so the link, the highlighting
    // and the font can be laid over the text without wiping out each other.
    linkRange.mergeCharFormat(link);
    QTextCharFormat highlight;
    highlight.setForeground(QColor(0, 0, 0));
    highlight.setBackground(QColor(25, 255, 25));
    QTextCursor word(&edited);
    word.setPosition(27);
    word.setPosition(32, QTextCursor::KeepAnchor);
    word.mergeCharFormat(highlight);
    QTextCharFormat font;
    font.setFont(QFont("Liberation Mono", 14, QFont::Bold, true));
    QTextCursor second = edited.find("second");
    second.mergeCharFormat(font);

    QTextDocument loaded;
    RichTextConverter::LoadRtf(loaded, RichTextConverter::SaveRtf(edited));

    EXPECT_EQ(loaded.toPlainText(), edited.toPlainText());
    EXPECT_EQ(RichTextConverter::ToModel(loaded), RichTextConverter::ToModel(edited));
    const QTextCharFormat today = loaded.find("today").charFormat();
    EXPECT_EQ(today.background().color(), QColor(25, 255, 25));
    EXPECT_EQ(today.foreground().color(), QColor(0, 0, 0));
    const QTextCharFormat secondFormat = loaded.find("second").charFormat();
    // value(0) gives an empty string for an empty family list, so a lost font fails the comparison
    // instead of reading past the list.
    EXPECT_EQ(secondFormat.fontFamilies().toStringList().value(0), u"Liberation Mono");
    EXPECT_EQ(secondFormat.fontPointSize(), 14);
    EXPECT_TRUE(secondFormat.fontItalic());
    EXPECT_EQ(secondFormat.fontWeight(), QFont::Bold);
}

TEST(RichTextConverter, SizesAreKeptToTheHalfPoint)
{
    QTextDocument edited;
    QTextCharFormat format;
    format.setFontPointSize(10.5);
    QTextCursor(&edited).insertText("ten and a half", format);
    // 12.3 pt is 24.6 half points, which rounds to 25 and comes back as 12.5 pt; 10.5 pt is
    // exactly 21 and stays.
    format.setFontPointSize(12.3);
    // A new cursor stands at the start of the document, so this text goes in front of the first
    // one. The checks find their text by word and don't depend on the order.
    QTextCursor(&edited).insertText("rounded", format);

    QTextDocument loaded;
    RichTextConverter::LoadRtf(loaded, RichTextConverter::SaveRtf(edited));
    EXPECT_EQ(loaded.find("ten").charFormat().fontPointSize(), 10.5);
    EXPECT_EQ(loaded.find("rounded").charFormat().fontPointSize(), 12.5);
}

} // namespace

TEST(RichTextConverter, ALocalPictureThatIsNoRegularFileIsNotRead)
{
    TestFolders folders;
    const QString pipe = folders.path("picture.png");
    // Opening a named pipe for reading waits until a writer turns up, and none does here. A
    // converter that opens the path without looking at its file type would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QTextDocument pasted;
    pasted.setHtml("<p>before <img src=\"" + QUrl::fromLocalFile(pipe).toString() + "\"> after</p>");
    const RichTextDocument model = RichTextConverter::ToModel(pasted); // a read of the pipe would never end
    // Just the text on both sides of the picture is checked, which leaves open what stands in its
    // place.
    EXPECT_TRUE(model.PlainText().startsWith(u"before ")) << model.PlainText().toStdString();
    EXPECT_TRUE(model.PlainText().endsWith(u" after")) << model.PlainText().toStdString();
}
