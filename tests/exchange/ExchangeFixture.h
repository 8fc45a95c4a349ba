// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/NOTEBOOK_CORE.h"
#include "crypto/QStringPrinter.h"
#include "richtext/RichTextDocument.h"
#include "support/TestFolders.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

// A private home, a core, and notebooks of formatted articles to export and import.
class ExchangeFixture : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return folders.path(name); }

    // A new notebook under `password` (empty: none) holding the articles in order.
    QString Notebook(const QString& name, const std::vector<StoredArticle>& articles, const QString& password = {});
    std::vector<StoredArticle> Articles(const QString& notebook);
    static QStringList TitlesOf(const std::vector<StoredArticle>& articles);

    // Three articles: every character format, non-ASCII text and a title no
    // file system takes as it stands.
    static std::vector<StoredArticle> FormattedArticles();

    // A body of every structure the formats carry: a heading, a link with
    // blanks and parentheses in its address, nested bulleted and numbered
    // lists, a table and a picture.
    static RichTextDocument StructuredBody();
    // What of a body's structure every format keeps, a line per paragraph
    // that holds anything (Qt's readers add an empty one after a table):
    // heading level, list kind and level, table cell, then the text with
    // each link as [text](address) and a picture as "<picture>".
    static QStringList StructureOf(const RichTextDocument& document);

    // Every run of the body, paragraph after paragraph.
    static std::vector<TextRun> RunsOf(const std::string& body);

    // The file's permission bits, as 0600.
    static unsigned ModeOf(const QString& path);
    static QByteArray Bytes(const QString& path);
    static void PutBytes(const QString& path, const QByteArray& bytes);
    // Runs a program; its standard output.
    static QString Output(const QString& program, const QStringList& arguments);

    TestFolders folders;
    NOTEBOOK_CORE core;
};
