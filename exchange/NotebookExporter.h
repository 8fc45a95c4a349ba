// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/NOTEBOOK_CORE.h"
#include "exchange/ExchangeProgress.h"
#include "exchange/ExportPictures.h"
#include "exchange/ExportTarget.h"

#include <QStringList>
#include <vector>

// Writes a notebook's live articles, in notebook order, as ExportTarget says;
// a folder gets an index.html (see ExportIndex) whatever the format. The
// pictures of a Markdown or HTML file go into a folder beside it,
// "Name.files" (or into the page, see ExportTarget::embedPictures); a PDF
// draws them.
// Every file is plaintext and private to its owner (see PlaintextFiles).
class NotebookExporter {
public:
    // The live articles under the core's current password.
    static std::vector<StoredArticle> ReadArticles(NOTEBOOK_CORE& core, const QString& notebook);

    // The files written, in order. Throws ExchangeError when a file cannot be
    // written (every file written so far is then removed, and a folder made
    // for them; the message names any that could not be), or when the
    // progress callback stops the export (files already written stay,
    // listed in the message's folder).
    static QStringList Export(const ExportTarget& target, const QString& bookTitle,
                              const std::vector<StoredArticle>& articles, const ExchangeProgress& progress = {});

    // The one file an HTML or PDF target names, as bytes for a stream (standard
    // output): an HTML page then holds its pictures as data: addresses.
    static std::string Stream(ExportTarget target, const QString& bookTitle,
                              const std::vector<StoredArticle>& articles);

    // "Title: WMF picture" for every picture the target's format cannot
    // carry: every picture in plain text, and in Markdown, HTML and PDF those
    // shown as a box naming their kind (see ExportPictures).
    static QStringList NotCarried(const ExportTarget& target, const std::vector<StoredArticle>& articles);

private:
    static QStringList ExportFolder(const ExportTarget& target, const QString& bookTitle,
                                    const std::vector<StoredArticle>& articles, const ExchangeProgress& progress);
    static QStringList ExportSingleFile(const ExportTarget& target, const QString& bookTitle,
                                        const std::vector<StoredArticle>& articles, const ExchangeProgress& progress);
    // The single file's bytes; the pictures it refers to are left in `pictures`.
    static std::string SingleFileBytes(const ExportTarget& target, const QString& bookTitle,
                                       const std::vector<StoredArticle>& articles, ExportPictures& pictures);
    static std::string ArticleFile(ExportFormat format, const StoredArticle& article, ExportPictures& pictures);
    // Removes the files of a failed export and the folders made for them
    // (in the order made); what the message adds about it.
    static QString RemoveWritten(const QStringList& written, const QStringList& foldersMade);
};
