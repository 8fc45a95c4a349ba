// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/NotebookExporter.h"

#include "exchange/BodyFormats.h"
#include "exchange/ExchangeError.h"
#include "exchange/ExportFileNames.h"
#include "exchange/ExportIndex.h"
#include "exchange/HtmlBook.h"
#include "exchange/PdfBook.h"
#include "exchange/PlaintextFiles.h"
#include "exchange/PlaintextFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

std::string Utf8(const QString& text) { return text.toStdString(); }

// "001 Title.files": the pictures of "001 Title.md" or "001 Title.html".
const QString kPictureFolderSuffix = QStringLiteral(".files");
// Where a PDF written to a stream finds its pictures: a name in memory only.
const QString kStreamPictureFolder = QStringLiteral("pictures");

ExportPictures::Placement PlacementFor(const ExportTarget& target)
{
    return target.embedPictures ? ExportPictures::Placement::Embedded : ExportPictures::Placement::Files;
}

// Works as both progress report and stop check: a callback that returns false ends the export by
// exception, while an empty callback lets it run on. The throw passes through the callers'
// clean-up, so where Report stands in a method decides which files a stopped export leaves on
// disk.
void Report(const ExchangeProgress& progress, int done, int total)
{
    if (progress && !progress(done, total))
        throw ExchangeError(QStringLiteral("The export was stopped after %1 of %2 articles.").arg(done).arg(total));
}

} // namespace

// Copies each article the core hands over, so the result holds the whole live notebook in memory
// and stays valid once the walk has ended.
std::vector<StoredArticle> NotebookExporter::ReadArticles(NOTEBOOK_CORE& core, const QString& notebook)
{
    std::vector<StoredArticle> articles;
    core.ForEachLiveArticle(notebook, core.m_currentPassword,
                            [&](const StoredArticle& article) { articles.push_back(article); });
    return articles;
}

// A Pdf target has to set singleFile: on the folder path ArticleFile throws for that format.
QStringList NotebookExporter::Export(const ExportTarget& target, const QString& bookTitle,
                                     const std::vector<StoredArticle>& articles, const ExchangeProgress& progress)
{
    return target.singleFile ? ExportSingleFile(target, bookTitle, articles, progress)
                             : ExportFolder(target, bookTitle, articles, progress);
}

std::string NotebookExporter::SingleFileBytes(const ExportTarget& target, const QString& bookTitle,
                                              const std::vector<StoredArticle>& articles, ExportPictures& pictures)
{
    const bool pdf = target.format == ExportFormat::Pdf;
    // Build has to finish before pictures.Files() is read, because the addresses it asks for while
    // laying out the page are what fill that list. Each article starts a new page only in a PDF.
    const QString html =
        HtmlBook::Build(bookTitle, articles, pdf ? HtmlBook::Breaks::PagePerArticle : HtmlBook::Breaks::None,
                        [&](const Picture& picture) { return pictures.Address(picture); });
    return pdf ? PdfBook::Render(html, bookTitle, pictures.Files()) : Utf8(html);
}

// The target is taken by value, so overriding embedPictures here doesn't reach the caller's copy.
std::string NotebookExporter::Stream(ExportTarget target, const QString& bookTitle,
                                     const std::vector<StoredArticle>& articles)
{
    // Nothing lies beside a stream: an HTML page carries its pictures inside,
    // a PDF draws them from memory.
    target.embedPictures = target.format != ExportFormat::Pdf;
    ExportPictures pictures(kStreamPictureFolder, PlacementFor(target));
    return SingleFileBytes(target, bookTitle, articles, pictures);
}

QStringList NotebookExporter::ExportSingleFile(const ExportTarget& target, const QString& bookTitle,
                                               const std::vector<StoredArticle>& articles,
                                               const ExchangeProgress& progress)
{
    const QFileInfo page(target.path);
    // The folder is named after the page without its last extension: "book.html" gives
    // "book.files".
    ExportPictures pictures(page.completeBaseName() + kPictureFolderSuffix, PlacementFor(target));
    // The whole page is built in memory before anything is written, so a failure while rendering,
    // or a stop at the first report below, leaves the disk untouched.
    const std::string bytes = SingleFileBytes(target, bookTitle, articles, pictures);
    Report(progress, 0, 1);
    QStringList written;
    QStringList foldersMade;
    // The pictures beside a page hold the notebook's pictures in the clear: a
    // page that cannot be written takes them back.
    try {
        // A PDF has its pictures drawn in already, so none are written beside it.
        if (target.format != ExportFormat::Pdf && !pictures.Files().empty()) {
            const QString pictureFolder = page.dir().filePath(page.completeBaseName() + kPictureFolderSuffix);
            // Only a folder that isn't there yet is noted for removal; one that existed before the
            // export is kept. The check has to come before the folder is created.
            if (!QFileInfo::exists(pictureFolder))
                foldersMade << pictureFolder;
            PlaintextFiles::CreatePrivateFolder(pictureFolder);
            for (const ExportPictures::File& picture : pictures.Files()) {
                // The path is noted before the write, so a file left half written by a failure is
                // removed too.
                written << page.dir().filePath(picture.relativePath);
                PlaintextFiles::Write(written.back(), picture.bytes.toStdString());
            }
        }
        PlaintextFiles::Write(target.path, bytes);
    } catch (const ExchangeError& error) {
        throw error.Followed(RemoveWritten(written, foldersMade));
    }
    Report(progress, 1, 1);
    return QStringList{target.path} + written;
}

QStringList NotebookExporter::ExportFolder(const ExportTarget& target, const QString& bookTitle,
                                           const std::vector<StoredArticle>& articles, const ExchangeProgress& progress)
{
    QStringList foldersMade;
    // Asked before PlaintextFolder is given the path, so that a folder the user already had is
    // never among those removed after a failure.
    if (!QFileInfo::exists(target.path))
        foldersMade << target.path;
    PlaintextFolder folder(target.path);
    QStringList written;
    QStringList pictureFiles;
    // A write that fails (a full disk) takes back what the export wrote: no deciphered file is left behind.
    const auto takingBackOnFailure = [&](const std::function<void()>& step) {
        try {
            step();
        } catch (const ExchangeError& error) {
            throw error.Followed(RemoveWritten(written + pictureFiles, foldersMade));
        }
    };
    const auto write = [&](const QString& name, std::string_view bytes) {
        written << QDir(target.path).filePath(name);
        takingBackOnFailure([&] { folder.Write(name, bytes); });
    };
    QStringList titles;
    for (const StoredArticle& article : articles)
        titles << article.title;
    // Names are made for all titles in one call and stay parallel to the articles: names[i]
    // belongs to articles[i] here and in the index below.
    const QStringList names = ExportFileNames::ForTitles(titles, ExportTarget::ExtensionOf(target.format));
    const int total = int(articles.size());
    for (int i = 0; i < total; ++i) {
        // Stands outside takingBackOnFailure, so a stop between two articles keeps the files
        // already written.
        Report(progress, i, total);
        // Only the last extension is dropped: "001 v1.2.md" gives "001 v1.2.files".
        const QString pictureFolder = QFileInfo(names[i]).completeBaseName() + kPictureFolderSuffix;
        ExportPictures pictures(pictureFolder, PlacementFor(target));
        // ArticleFile fills the pictures as it converts the body, so whether a picture folder is
        // needed is known only after this line.
        write(names[i], ArticleFile(target.format, articles[std::size_t(i)], pictures));
        if (pictures.Files().empty())
            continue;
        takingBackOnFailure([&] { folder.CreateSubfolder(pictureFolder); });
        foldersMade << QDir(target.path).filePath(pictureFolder); // named after a title: taken back too
        for (const ExportPictures::File& picture : pictures.Files()) {
            write(picture.relativePath, picture.bytes.toStdString());
            // Moves the path that write has just added into the second list, so the result names
            // articles and index first and pictures last. Two articles, the first with one
            // picture, give: article 1, article 2, index, picture.
            pictureFiles << written.takeLast();
        }
    }
    std::vector<ExportIndex::Entry> entries;
    for (int i = 0; i < total; ++i)
        entries.push_back({names[i], articles[std::size_t(i)].title});
    write(ExportIndex::FileName(), Utf8(ExportIndex::Write(bookTitle, entries)));
    takingBackOnFailure([&] { folder.Finish(); });
    Report(progress, total, total);
    return written + pictureFiles;
}

// Files go before folders because rmdir removes only an empty folder; one that still holds
// anything is reported as remaining. A noted path that was never created counts as removed. Both
// texts begin with a space, as they follow the error's own sentence.
QString NotebookExporter::RemoveWritten(const QStringList& written, const QStringList& foldersMade)
{
    QStringList remaining;
    for (const QString& path : written) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            remaining << path;
    }
    // Innermost first: the picture folders, then the folder made for them all.
    for (auto folder = foldersMade.crbegin(); folder != foldersMade.crend(); ++folder) {
        if (QFileInfo::exists(*folder) && !QDir().rmdir(*folder))
            remaining << *folder;
    }
    if (!remaining.isEmpty())
        return " These exported files could not be removed and hold your words in the clear: " + remaining.join(", ");
    return QStringLiteral(" The files written so far were removed.");
}

// Rtf hands out the stored body unchanged. Neither Rtf nor Text asks for a picture address, so no
// picture folder is made for them.
std::string NotebookExporter::ArticleFile(ExportFormat format, const StoredArticle& article, ExportPictures& pictures)
{
    const auto address = [&](const Picture& picture) { return pictures.Address(picture); };
    switch (format) {
    case ExportFormat::Rtf: return article.body;
    case ExportFormat::Text: return Utf8(BodyFormats::PlainText(article.body));
    case ExportFormat::Markdown: return Utf8(BodyFormats::Markdown(article.body, address));
    case ExportFormat::Html: return Utf8(BodyFormats::HtmlPage(article.body, article.title, address));
    case ExportFormat::Pdf: break;
    }
    throw ExchangeError(QStringLiteral("PDF is written as one file, not a folder"));
}

// Rtf loses nothing, since the body is written as stored. For the others the predicate says
// whether a picture is carried: never in plain text, otherwise when it can be drawn.
QStringList NotebookExporter::NotCarried(const ExportTarget& target, const std::vector<StoredArticle>& articles)
{
    if (target.format == ExportFormat::Rtf)
        return {};
    const bool text = target.format == ExportFormat::Text;
    QStringList notCarried;
    for (const StoredArticle& article : articles)
        notCarried << ExportPictures::NotCarried(article.title, article.body,
                                                 [&](const Picture& picture) { return !text && picture.IsDrawn(); });
    return notCarried;
}
