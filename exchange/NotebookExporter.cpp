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

namespace {

std::string Utf8(const QString& text) { return text.toStdString(); }

void Report(const ExchangeProgress& progress, int done, int total)
{
    if (progress && !progress(done, total))
        throw ExchangeError(QStringLiteral("The export was stopped after %1 of %2 articles.").arg(done).arg(total));
}

} // namespace

std::vector<StoredArticle> NotebookExporter::ReadArticles(NOTEBOOK_CORE& core, const QString& notebook)
{
    std::vector<StoredArticle> articles;
    core.ForEachLiveArticle(notebook, core.m_currentPassword,
                            [&](const StoredArticle& article) { articles.push_back(article); });
    return articles;
}

QStringList NotebookExporter::Export(const ExportTarget& target, const QString& bookTitle,
                                     const std::vector<StoredArticle>& articles, const ExchangeProgress& progress)
{
    if (!target.singleFile)
        return ExportFolder(target, bookTitle, articles, progress);
    const auto breaks = target.format == ExportFormat::Pdf ? HtmlBook::Breaks::PagePerArticle : HtmlBook::Breaks::None;
    const QString html = HtmlBook::Build(bookTitle, articles, breaks);
    Report(progress, 0, 1);
    PlaintextFiles::Write(target.path,
                          target.format == ExportFormat::Pdf ? PdfBook::Render(html, bookTitle) : Utf8(html));
    Report(progress, 1, 1);
    return {target.path};
}

QStringList NotebookExporter::ExportFolder(const ExportTarget& target, const QString& bookTitle,
                                           const std::vector<StoredArticle>& articles, const ExchangeProgress& progress)
{
    PlaintextFolder folder(target.path);
    QStringList titles;
    for (const StoredArticle& article : articles)
        titles << article.title;
    const QStringList names = ExportFileNames::ForTitles(titles, ExportTarget::ExtensionOf(target.format));
    QStringList written;
    const int total = int(articles.size());
    for (int i = 0; i < total; ++i) {
        Report(progress, i, total);
        written << folder.Write(names[i], ArticleFile(target.format, articles[std::size_t(i)]));
    }
    std::vector<ExportIndex::Entry> entries;
    for (int i = 0; i < total; ++i)
        entries.push_back({names[i], articles[std::size_t(i)].title});
    written << folder.Write(ExportIndex::FileName(), Utf8(ExportIndex::Write(bookTitle, entries)));
    folder.Finish();
    Report(progress, total, total);
    return written;
}

std::string NotebookExporter::ArticleFile(ExportFormat format, const StoredArticle& article)
{
    switch (format) {
    case ExportFormat::Rtf: return article.body;
    case ExportFormat::Text: return Utf8(BodyFormats::PlainText(article.body));
    case ExportFormat::Markdown: return Utf8(BodyFormats::Markdown(article.body));
    case ExportFormat::Html: return Utf8(BodyFormats::HtmlPage(article.body, article.title));
    case ExportFormat::Pdf: break;
    }
    throw ExchangeError(QStringLiteral("PDF is written as one file, not a folder"));
}
