// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentPrinting.h"
#include "RtfTextCase.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "richtext/StorableBody.h"
#include "richtext/qt/PictureImages.h"
#include "richtext/qt/RichTextConverter.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTextDocument>
#include <algorithm>

namespace {

// Two lowercase digits for each byte, the form in which \pict carries its data. The length comes
// from the string, so zero bytes within an encoded image are kept.
std::string Hex(const std::string& bytes) { return QByteArray::fromStdString(bytes).toHex().toStdString(); }

// Encodes a one-coloured image in memory, so that the cases hold real PNG and JPEG bytes without
// needing image files. The format is the name by which QImage::save picks its encoder.
std::string EncodedImage(const char* format)
{
    // Three by two pixels, as \picw3\pich2 says in the cases that embed the PNG.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 60));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save writes through the device, which has to be open for writing; the encoded bytes
    // land in the array given to the buffer.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// Wraps content in a complete document. The colour table starts with an empty entry, the automatic
// colour, so \cf1 is the red one. The last brace closes the document, so content has to close the
// groups it opens itself.
std::string Body(const std::string& content)
{
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}" + content + "}";
}

// A paragraph finds its numbering in two steps: \ls names an override, the override names a list
// by its \listid, and \ilvl counts that list's levels from 0. For example \ls2\ilvl2 leads to list
// 80 and its third level, \levelnfc3, which is upper alpha. The order of the levels therefore
// matters as much as their numbers.
const std::string kWordLists =
    "{\\*\\listtable"
    "{\\list\\listtemplateid7{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 *;}}"
    "{\\listlevel\\levelnfc4{\\leveltext\\'02\\'01.;}}\\listid70}"
    "{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}{\\listlevel\\levelnfc2}{\\listlevel\\levelnfc3}"
    "{\\listlevel\\levelnfc1}\\listid80}}"
    "{\\*\\listoverridetable{\\listoverride\\listid70\\listoverridecount0\\ls1}"
    "{\\listoverride\\listid80\\listoverridecount0\\ls2}}";

// Bodies with each picture kind, list kind, paragraph format and a table,
// as other programs write them, and the text each shows.
std::vector<RtfTextCase> StructureCases()
{
    const std::string png = Hex(EncodedImage("PNG"));
    const std::string jpeg = Hex(EncodedImage("JPEG"));
    // In the expected texts U+FFFC stands for one picture or object, drawn or not, and each cell
    // of a table starts a new line. A table that opens or ends the body has an empty paragraph on
    // that side, hence "\nonly\n", and so do two neighbouring rows with different columns between
    // them. Cells of a nested table stay in one line, each followed by a tab.
    return {
        {"png_picture", Body("a{\\pict\\pngblip\\picw3\\pich2\\picwgoal900\\pichgoal600 " + png + "}b"),
         u"a\ufffcb"_qs},
        {"scaled_jpeg_picture",
         Body("{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn x}{\\sv 1}}}\\picscalex50\\picscaley200\\jpegblip\n" + jpeg
              + "}}{\\nonshppict{\\pict\\wmetafile8 0100}}"),
         u"\ufffc"_qs},
        {"wmf_picture", Body("x{\\pict\\wmetafile8\\picw100\\pich50\\picwgoal1500\\pichgoal750 0100090000035000}y"),
         u"x\ufffcy"_qs},
        {"emf_picture", Body("{\\pict\\emfblip 0100000000}"), u"\ufffc"_qs},
        {"dib_picture", Body("{\\pict\\dibitmap0\\picw2\\pich2 28000000}"), u"\ufffc"_qs},
        {"picture_of_no_kind", Body("{\\pict 0102}"), u"\ufffc"_qs},
        {"ole_object_with_result",
         Body("{\\object\\objemb\\objw2000\\objh1000{\\*\\objclass Excel.Sheet.8}{\\*\\objdata 01050000}"
              "{\\result{\\pict\\wmetafile8 0100}}}after"),
         u"\ufffcafter"_qs},
        {"drawing_shape", Body("{\\shp{\\*\\shpinst\\shpleft0{\\sp{\\sn pib}{\\sv {\\pict\\pngblip 00}}}}}"),
         u"\ufffc"_qs},
        {"binary_picture_data_with_braces_and_backslashes", Body("{\\pict\\pngblip\\bin6 {}\\\\x}}z"), u"\ufffcz"_qs},
        {"alignments_indents_spacing",
         Body(
             "\\pard\\qc centre\\par\\pard\\qr\\ri300 right\\par\\pard\\qj\\li720\\fi-360\\sb120\\sa240 justified\\par"
             "\\pard\\sl360\\slmult1 one and a half\\par\\pard\\sl-300\\slmult0 exact\\par\\pard\\sl400 at least\\par"),
         u"centre\nright\njustified\none and a half\nexact\nat least"_qs},
        {"list_table_lists",
         Body(kWordLists
              + "{\\listtext \\'b7\\tab}\\pard\\ls1\\fi-360\\li720 bullet\\par"
                "{\\listtext a.\\tab}\\pard\\ls1\\ilvl1\\li1440 lower alpha\\par"
                "\\pard\\ls2 decimal\\par\\pard\\ls2\\ilvl1 lower roman\\par\\pard\\ls2\\ilvl2 upper alpha\\par"
                "\\pard\\ls2\\ilvl3 upper roman\\par\\pard after\\par"),
         u"bullet\nlower alpha\ndecimal\nlower roman\nupper alpha\nupper roman\nafter"_qs},
        {"wordpad_pn_lists",
         Body("{\\pntext\\f0 \\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li720 one\\par"
              "{\\pntext 1.\\tab}\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart1}\\fi-360\\li720 two\\par"
              "{\\pntext b)\\tab}{\\*\\pn\\pnlvl4\\pnlcltr}three\\par\\pard plain"),
         u"one\ntwo\nthree\nplain"_qs},
        {"table_with_formatted_cells",
         Body("before\\par\\trowd\\trgaph108\\cellx2000\\cellx5000\\pard\\intbl {\\b bold} cell\\cell "
              "\\pard\\intbl\\qc {\\cf1 red}\\par second paragraph\\cell\\row"
              "\\trowd\\cellx2000\\cellx5000\\cellx6000\\pard\\intbl x\\cell y\\cell z\\cell\\row\\pard after\\par"),
         u"before\nbold cell\nred\nsecond paragraph\n\nx\ny\nz\nafter"_qs},
        {"table_first_and_last", Body("\\trowd\\cellx1000\\pard\\intbl only\\cell\\row"), u"\nonly\n"_qs},
        {"nested_table_flattened",
         Body("\\trowd\\cellx3000\\pard\\intbl outer\\par\\itap2 in1\\nestcell in2\\nestcell{\\*\\nesttableprops"
              "\\trowd\\cellx1000\\cellx2000\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\itap1\\cell\\row\\pard end"),
         u"\nouter\nin1\tin2\t\n\nend"_qs},
    };
}

// The writer writes the document of the body as 7-bit RTF that reads back as
// the same document.
void ExpectWrittenFormReadsTheSame(const std::string& body)
{
    // The comparison is between two readings and not between two texts, so the writer is free to
    // spell the body differently from its source.
    const RichTextDocument document = RtfReader::Read(body);
    const std::string rtf = RtfWriter::Write(document);
    EXPECT_EQ(RtfReader::Read(rtf), document) << rtf;
    // Without the cast a byte such as 0xE9 is negative where char is signed, and would pass as
    // smaller than 0x80.
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
}

// GoogleTest ties a table to a fixture type, so each TEST_P of this one runs once for each body of
// StructureCases().
class StructureRoundTrip : public ::testing::TestWithParam<RtfTextCase> {};

// Pins the reader to literal text. The writer and stored-form tests compare one reading with
// another, so a mistake the reader makes the same way both times would pass them.
TEST_P(StructureRoundTrip, ReadsToItsText)
{
    EXPECT_EQ(RtfReader::Read(GetParam().rtf).PlainText(), GetParam().plainText);
}

TEST_P(StructureRoundTrip, WriterGivesBackTheSameDocumentInSevenBits) { ExpectWrittenFormReadsTheSame(GetParam().rtf); }

TEST_P(StructureRoundTrip, EditorShowsAndGivesBackTheSameDocument)
{
    const RichTextDocument document = RtfReader::Read(GetParam().rtf);
    QTextDocument editor;
    RichTextConverter::Fill(editor, document);
    // QTextDocument keeps U+FFFC for an embedded object and gives block and cell boundaries as
    // newlines, so the text expected of the reader serves for the editor too.
    EXPECT_EQ(editor.toPlainText(), GetParam().plainText);
    EXPECT_EQ(RichTextConverter::ToModel(editor), document);
}

TEST_P(StructureRoundTrip, StoredFormReadsTheSame)
{
    const StorableBody stored = StorableBody::From(GetParam().rtf);
    // A refusal ends the test here and prints its reason; the comparison below is for accepted
    // bodies.
    ASSERT_FALSE(stored.Refused()) << stored.refusal.toStdString();
    EXPECT_EQ(RtfReader::Read(stored.bytes), RtfReader::Read(GetParam().rtf)) << stored.bytes;
}

// The case names become the last part of the test names, so within a table they must be unique and
// made of letters, digits and underscores. CaseName is a template, so its argument type has to be
// spelled out when it is passed as a function.
INSTANTIATE_TEST_SUITE_P(Bodies, StructureRoundTrip, ::testing::ValuesIn(StructureCases()),
                         CaseName<::testing::TestParamInfo<RtfTextCase>>);

// Returns the first picture in paragraph and run order. The reference may point into the document,
// so use it while the document lives or copy the picture.
const Picture& OnlyPicture(const RichTextDocument& document)
{
    for (const Paragraph& paragraph : document.Paragraphs()) {
        for (const TextRun& run : paragraph.runs) {
            if (run.picture)
                return *run.picture;
        }
    }
    // Static, so that the reference returned is still valid after the call. ADD_FAILURE marks the
    // test failed but does not leave the function, which still has to return something; the ASSERT
    // macros work only in functions returning void.
    static const Picture none;
    ADD_FAILURE() << "no picture";
    return none;
}

TEST(Pictures, DrawnPicturesKeepTheirDataAndSizes)
{
    const std::string png = EncodedImage("PNG");
    // Copied, because the document read here is a temporary that is gone at the end of this
    // statement.
    const Picture picture = OnlyPicture(RtfReader::Read(
        Body("{\\pict\\pngblip\\picw3\\pich2\\picwgoal900\\pichgoal600\\picscalex50 " + Hex(png) + "}")));
    EXPECT_EQ(picture.kind, PictureKind::Png);
    EXPECT_EQ(picture.data, png);
    EXPECT_EQ(picture.goalWidth, 900);
    EXPECT_EQ(picture.scaleX, 50);
    // At 96 dots per inch a pixel is 15 twips: 900 / 15 = 60 pixels, scaled by 50 percent to 30,
    // and 600 / 15 = 40 pixels, left as it is since no \picscaley is given.
    EXPECT_EQ(PictureImages::DisplaySize(picture, PictureImages::ImageOf(picture)), QSizeF(30, 40));
}

TEST(Pictures, AnUndrawnObjectIsWrittenBackByteForByteInPlace)
{
    // A picture that is not drawn is kept as the source text of its group, braces, sizes and line
    // breaks included, rather than as decoded bytes.
    const std::string wmf = "{\\pict\\wmetafile8\\picw100\\pich50\\picwgoal1500\\pichgoal750\n0100090000035000\n}";
    const RichTextDocument document = RtfReader::Read(Body("before" + wmf + "after"));
    EXPECT_EQ(OnlyPicture(document).kind, PictureKind::Wmf);
    EXPECT_EQ(OnlyPicture(document).data, wmf);
    // Searching with the neighbouring text also shows that the writer puts nothing between the
    // group and the words around it.
    EXPECT_NE(RtfWriter::Write(document).find("before" + wmf + "after"), std::string::npos);
}

TEST(Pictures, BinaryDataWithBracesAndBackslashesIsPictureData)
{
    const std::string data = "{}\\\\x}";
    const RichTextDocument document = RtfReader::Read(Body("{\\pict\\pngblip\\bin6 " + data + "}z"));
    EXPECT_EQ(OnlyPicture(document).data, data);
    EXPECT_EQ(document.PlainText(), u"\ufffcz");
}

TEST(Pictures, BinaryDataOfAnUndrawnPictureIsKeptAsHexadecimal)
{
    const RichTextDocument document = RtfReader::Read(Body("{\\pict\\emfblip\\bin3 {\\}}"));
    EXPECT_EQ(OnlyPicture(document).data, "{\\pict\\emfblip\n7b5c7d\n}");
}

// A malformed picture group and the one picture it reads as: drawn pictures
// keep the whole hexadecimal pairs of their data and their first kind; the
// rest keep a 7-bit copy of their group, whose sizes are what they show.
struct MalformedPictureCase {
    const char* name;
    // The whole document and not just the group, so that a case can also break off before the
    // closing braces.
    std::string rtf;
    // Fields a case leaves out keep the defaults of Picture, so a case also states which sizes
    // must not have been picked up.
    Picture picture;
};

// In drawn pictures characters that are not digits are skipped even inside a pair: "4 2" is 42,
// the letter B. A half pair is dropped at the end, so 4142434 gives ABC, and also before binary
// data: 4, then \bin1 B, then 42 gives BB. A \bin count beyond the end takes what is there. Of
// repeated sizes the last one counts, and sizes in inner groups are ignored.
std::vector<MalformedPictureCase> MalformedPictureCases()
{
    using K = PictureKind;
    // In undrawn groups the 7-bit copy decides the sizes. The byte 0x12 becomes a line break that
    // splits \objw2000, so no width is read while \objh10 still is. The byte 0xE9 becomes \'e9 and
    // cuts \picw15 down to \picw1. A group that breaks off gets its closing brace.
    return {
        {"odd_length_hexadecimal", Body("{\\pict\\pngblip 4142434}"), {.kind = K::Png, .data = "ABC"}},
        {"letters_and_blanks_among_the_digits",
         Body("{\\pict\\pngblip 41 zz\r\n4 2-x\t43}"),
         {.kind = K::Png, .data = "ABC"}},
        {"escaped_bytes_are_not_data", Body("{\\pict\\pngblip 41\\'4242}"), {.kind = K::Png, .data = "AB"}},
        {"binary_then_hexadecimal", Body("{\\pict\\jpegblip\\bin2 AB4344}"), {.kind = K::Jpeg, .data = "ABCD"}},
        {"half_pair_before_binary_data", Body("{\\pict\\pngblip 4\\bin1 B42}"), {.kind = K::Png, .data = "BB"}},
        {"binary_longer_than_the_text", "{\\rtf1 {\\pict\\pngblip\\bin99 AB}", {.kind = K::Png, .data = "AB}"}},
        {"first_kind_wins", Body("{\\pict\\pngblip\\jpegblip\\wmetafile8 41}"), {.kind = K::Png, .data = "A"}},
        {"undrawn_kind_before_png",
         Body("{\\pict\\wmetafile8\\pngblip 41}"),
         {.kind = K::Wmf, .data = "{\\pict\\wmetafile8\\pngblip 41}"}},
        {"no_kind",
         Body("{\\pict\\picw2 41}"),
         {.kind = K::OtherPicture, .data = "{\\pict\\picw2 41}", .pixelWidth = 2}},
        {"repeated_and_odd_sizes",
         Body("{\\pict\\pngblip\\picw5\\picw7\\pich-3\\picscalex0\\picscaley300 41}"),
         {.kind = K::Png, .data = "A", .pixelWidth = 7, .pixelHeight = -3, .scaleX = 0, .scaleY = 300}},
        {"sizes_in_inner_groups",
         Body("{\\pict\\pngblip{\\*\\picprop\\picw9}\\picwgoal99{\\picscalex5}41}"),
         {.kind = K::Png, .data = "A", .goalWidth = 99}},
        {"object_word_split_by_a_control_byte",
         Body("{\\object\\ob\x12jw2000\\objh10{\\*\\objdata 0105}}"),
         {.kind = K::OleObject, .data = "{\\object\\ob\njw2000\\objh10{\\*\\objdata 0105}}", .goalHeight = 10}},
        {"object_with_binary_data",
         Body("{\\object\\objw5{\\*\\objdata\\bin2 {}}}"),
         {.kind = K::OleObject, .data = "{\\object\\objw5{\\*\\objdata\n7b7d\n}}", .goalWidth = 5}},
        {"undrawn_picture_with_bytes_above_ascii",
         Body("{\\pict\\emfblip\\picw1\xe9"
              "5\\pi\\\x85"
              "ch4 01}"),
         {.kind = K::Emf, .data = "{\\pict\\emfblip\\picw1\\'e95\\pi\nch4 01}", .pixelWidth = 1}},
        {"undrawn_picture_cut_off",
         "{\\rtf1 {\\pict\\emfblip\\picw3 01",
         {.kind = K::Emf, .data = "{\\pict\\emfblip\\picw3 01}", .pixelWidth = 3}},
        // Binary data stood in for the character before it, its hexadecimal
        // copy does not: the copy decides, as it is what reopening reads.
        {"binary_data_as_a_unicode_fallback",
         Body("{\\pict\\emfblip\\u5\\bin1 x\\picw4 01}"),
         {.kind = K::Emf, .data = "{\\pict\\emfblip\\u5\n78\n\\picw4 01}"}},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failure would show the case as a dump of its raw bytes.
void PrintTo(const MalformedPictureCase& tested, std::ostream* out) { *out << tested.name; }

class MalformedPicture : public ::testing::TestWithParam<MalformedPictureCase> {};

TEST_P(MalformedPicture, ReadsAsOnePicture)
{
    // Compares whole pictures, kind, data and sizes together.
    EXPECT_EQ(OnlyPicture(RtfReader::Read(GetParam().rtf)), GetParam().picture);
}

// For undrawn kinds this means that the 7-bit copy, read again, has to yield the same copy and the
// same sizes.
TEST_P(MalformedPicture, WriterGivesBackTheSameDocumentInSevenBits) { ExpectWrittenFormReadsTheSame(GetParam().rtf); }

TEST_P(MalformedPicture, EditorGivesBackTheSameDocument)
{
    const RichTextDocument document = RtfReader::Read(GetParam().rtf);
    QTextDocument editor;
    RichTextConverter::Fill(editor, document);
    EXPECT_EQ(RichTextConverter::ToModel(editor), document);
}

INSTANTIATE_TEST_SUITE_P(Groups, MalformedPicture, ::testing::ValuesIn(MalformedPictureCases()),
                         CaseName<::testing::TestParamInfo<MalformedPictureCase>>);

TEST(Pictures, EncodingKeepsTheSmallerFormAndScalesDownToThePage)
{
    // Wider than the page and full of fast-changing colours, which PNG compresses badly, so JPEG
    // comes out smaller.
    QImage photo(1000, 500, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * y) % 256, (x ^ y) % 256));
    }
    const Picture picture = PictureImages::Encode(photo);
    EXPECT_EQ(picture.kind, PictureKind::Jpeg);
    EXPECT_EQ(picture.pixelWidth, PictureImages::kPageWidthPixels);
    // 15 twips for each pixel, so the scaled picture fills the width of the page.
    EXPECT_EQ(picture.goalWidth, PictureImages::kPageWidthPixels * 15);
    // A single flat colour is where PNG is the smaller form.
    QImage flat(40, 40, QImage::Format_ARGB32);
    flat.fill(Qt::transparent);
    EXPECT_EQ(PictureImages::Encode(flat).kind, PictureKind::Png);
    EXPECT_TRUE(PictureImages::StoredSizeNote(picture).contains(u"eight times"));
}

TEST(StorableBody, BinaryDataBecomesHexadecimalAndZeroBytesElsewhereAreRefused)
{
    // The length is given because a string built from the literal alone would end at the zero
    // byte. \bin3 covers the zero, the opening brace and the backslash, hence 007b5c below; the
    // next brace closes the picture.
    const std::string withZero("{\\rtf1{\\pict\\pngblip\\bin3 \0{\\}a\\par b}", 38);
    const StorableBody stored = StorableBody::From(withZero);
    ASSERT_FALSE(stored.Refused());
    EXPECT_EQ(stored.bytes, "{\\rtf1{\\pict\\pngblip\n007b5c\n}a\\par b}");
    EXPECT_EQ(RtfReader::Read(stored.bytes), RtfReader::Read(withZero));

    // Outside binary data a zero byte inside the text is refused, in RTF and in plain text alike.
    // A single one after the closing brace is dropped instead, and binary data outside a picture
    // is removed together with its control word.
    EXPECT_TRUE(StorableBody::From(std::string("{\\rtf1 a\0b}", 11)).Refused());
    EXPECT_TRUE(StorableBody::From(std::string("plain\0text", 10)).Refused());
    EXPECT_EQ(StorableBody::From(std::string("{\\rtf1 wordpad}\0", 16)).bytes, "{\\rtf1 wordpad}");
    EXPECT_EQ(StorableBody::From("{\\rtf1 {\\b bold}\\bin2 xy end}").bytes, "{\\rtf1 {\\b bold} end}");
}

} // namespace
