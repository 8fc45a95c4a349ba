// SPDX-License-Identifier: GPL-3.0-or-later
// The plain-text reading must give exactly the text of the whole document:
// the search, the index and the export to text rely on it.
#include "richtext/RtfReader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <string>

namespace {

void ExpectSamePlainText(std::string_view rtf, const std::string& what)
{
    EXPECT_EQ(RtfReader::PlainText(rtf), RtfReader::Read(rtf).PlainText()) << what;
}

TEST(PlainTextReadingTest, EveryFixtureReadsToTheDocumentsText)
{
    const QDir folder(QStringLiteral(QUILLSAFE_TEST_DATA "/rtf"));
    const QStringList names = folder.entryList({QStringLiteral("*.rtf"), QStringLiteral("*.txt")}, QDir::Files);
    ASSERT_GE(names.size(), 5) << "fixtures missing";
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const std::string bytes = file.readAll().toStdString();
        ExpectSamePlainText(bytes, name.toStdString());
        // Every cut of a fixture, as a truncated body would be.
        for (std::size_t size = 0; size < bytes.size(); size += 1 + size / 8)
            ExpectSamePlainText(std::string_view(bytes).substr(0, size),
                                name.toStdString() + " cut at " + std::to_string(size));
    }
}

// What the plain-text reading leaves out must not change the text: formats,
// picture data, kept objects, lists; what it keeps must still count: hidden
// text, fonts' code pages, tables with missing cells.
TEST(PlainTextReadingTest, WhatItSkipsChangesNoText)
{
    const char* const bodies[] = {
        "{\\rtf1 {\\b bold}{\\i italic} {\\ul under\\ulnone line}\\fs40 big\\cf1 red}",
        "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1\\highlight1 colour\\par\\plain plain}",
        "{\\rtf1 a{\\v hidden}b{\\v0 shown}\\v c\\plain d}",
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset128 MS Gothic;}}\\f1 \\'82\\'a0\\f0 \\'e9}",
        "{\\rtf1 before{\\pict\\pngblip\\picw10\\pich10 89504e470d0a1a0a}after}",
        "{\\rtf1 x{\\pict\\wmetafile8\\picw10\\pich10 0102030405}y{\\*\\shppict{\\pict\\pngblip 89504e47}}"
        "{\\nonshppict{\\pict\\wmetafile8 0102}}z}",
        "{\\rtf1 {\\object\\objemb{\\*\\objdata 0102}{\\result result}} end}",
        "{\\rtf1 {\\pict\\pngblip\\bin4 \x01\x02\x03\x04} after \\bin3 abc}",
        "{\\rtf1 {\\v {\\pict\\pngblip 8950}} hidden picture}",
        "{\\rtf1{\\*\\listtable{\\list\\listid7{\\listlevel\\levelnfc23}}}{\\*\\listoverridetable{\\listoverride"
        "\\listid7\\ls1}}\\pard\\ls1 one\\par\\ls1 two\\par\\pard{\\pntext 1.}{\\*\\pn\\pnlvlbody\\pndec}three\\par}",
        "{\\rtf1\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl a\\cell b\\cell\\row\\trowd\\cellx1000 c\\cell\\row"
        "\\pard after}",
        "{\\rtf1\\intbl only a cell\\cell no row}",
        "{\\rtf1\\qc\\li720\\ri720\\fi-360\\sb120\\sa120\\sl-240\\slmult0 centred\\par\\ql\\tab left\\line next}",
        "{\\rtf1\\uc1 \\u8364? \\u-3? {\\upr{ansi}{\\*\\ud{\\u8364?}}}}",
        "{\\rtf1 {\\pict\\pngblip 89504e47} {\\pict\\jpegblip ffd8} two pictures}",
        // Tables that their canonical form pads with empty cells and paragraphs.
        "{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl first\\cell\\row\\trowd\\cellx500\\intbl a\\cell b\\cell "
        "c\\cell\\row}",
        "{\\rtf1\\intbl{\\pict\\pngblip 8950}\\cell\\row\\pard\\intbl\\cell\\cell\\row\\pard\\par\\intbl x\\cell\\row}",
        "{\\rtf1\\trowd\\intbl a\\cell\\row\\intbl unended\\cell}",
    };
    for (const char* body : bodies)
        ExpectSamePlainText(body, body);
}

} // namespace
