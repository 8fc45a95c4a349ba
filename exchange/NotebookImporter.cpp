// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/NotebookImporter.h"

#include "core/NotebookSizeLimit.h"
#include "exchange/ExchangeError.h"
#include "exchange/ExportIndex.h"
#include "exchange/ImportFileReader.h"
#include "exchange/TreeTitle.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <utility>

namespace {

// The name of a folder as the path given names it: "Trips" for "Trips/",
// "./Trips//" or "x/../Trips", the link's own name for a link, and the
// folder's real name for "." or "..". Empty only for the root.
QString FolderNameOf(const QString& path)
{
    const QString name = QFileInfo(QDir::cleanPath(path)).fileName();
    if (name.isEmpty() || name == u"." || name == u"..")
        return QFileInfo(QFileInfo(path).canonicalFilePath()).fileName();
    return name;
}

} // namespace

std::vector<NotebookImporter::Source> NotebookImporter::FilesOf(const QStringList& paths)
{
    std::vector<Source> files;
    std::vector<Source> stack;
    for (auto path = paths.rbegin(); path != paths.rend(); ++path)
        stack.push_back({*path, {}, {}});
    while (!stack.empty()) {
        const Source source = stack.back();
        stack.pop_back();
        const QFileInfo info(source.path);
        if (!info.exists())
            throw ExchangeError::UnusableFile(QStringLiteral("%1 does not exist").arg(source.path));
        if (!info.isDir()) {
            files.push_back(source);
            continue;
        }
        if (PushExportedFolder(stack, source.path))
            continue;
        const QString title = TreeTitle::Child(source.parentTitle, FolderNameOf(source.path));
        const QFileInfoList entries =
            QDir(source.path)
                .entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                               QDir::Name | QDir::IgnoreCase);
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
            if (entry->isDir() || ImportFileReader::CanRead(entry->filePath()))
                stack.push_back({entry->filePath(), title, {}});
    }
    return files;
}

bool NotebookImporter::PushExportedFolder(std::vector<Source>& stack, const QString& folder)
{
    const auto index = ExportIndex::Read(folder);
    if (!index)
        return false;
    for (auto entry = index->rbegin(); entry != index->rend(); ++entry)
        stack.push_back({QDir(folder).filePath(entry->fileName), {}, entry->title});
    return true;
}

std::vector<StoredArticle> NotebookImporter::ReadPaths(const QStringList& paths, const ExchangeProgress& progress)
{
    const std::vector<Source> files = FilesOf(paths);
    std::vector<StoredArticle> articles;
    const int total = int(files.size());
    for (int i = 0; i < total; ++i) {
        if (progress && !progress(i, total))
            throw ExchangeError(QStringLiteral("The import was stopped; nothing was imported."));
        const Source& file = files[std::size_t(i)];
        const QString title = file.title.isEmpty()
            ? TreeTitle::Child(file.parentTitle, QFileInfo(file.path).completeBaseName())
            : file.title;
        for (StoredArticle& article : ImportFileReader::Read(file.path, title, file.parentTitle))
            articles.push_back(std::move(article));
    }
    return articles;
}

namespace {

// Each title and body is enciphered and written as hexadecimal inside the
// notebook, and the whole is enciphered and written as hexadecimal again:
// four bytes on disk for each byte of text, at the least.
constexpr std::uint64_t kStoredBytesPerByte = 4;

// An import that would make the notebook too large to open again is refused
// before anything is written.
void RefuseAboveSizeLimit(const QString& notebook, const std::vector<StoredArticle>& articles)
{
    std::uint64_t size = static_cast<std::uint64_t>(std::max<qint64>(QFileInfo(notebook).size(), 0));
    for (const StoredArticle& article : articles)
        size += kStoredBytesPerByte * (static_cast<std::uint64_t>(article.title.toUtf8().size()) + article.body.size());
    const std::uint64_t limit = NotebookSizeLimit();
    if (size > limit)
        throw ExchangeError(QStringLiteral("importing these files would make %1 at least %2, larger than the size "
                                           "limit of %3 (the preference \"%4\"); nothing was imported")
                                .arg(notebook, QLocale::c().formattedDataSize(qint64(size), 1),
                                     QLocale::c().formattedDataSize(qint64(limit), 1),
                                     QString::fromUtf8(kNotebookSizeLimitPreference.label)));
}

} // namespace

QStringList NotebookImporter::Import(NOTEBOOK_CORE& core, const QString& notebook, const QStringList& paths,
                                     const ExchangeProgress& progress)
{
    return Append(core, notebook, ReadPaths(paths, progress));
}

QStringList NotebookImporter::Append(NOTEBOOK_CORE& core, const QString& notebook, std::vector<StoredArticle> articles)
{
    RefuseAboveSizeLimit(notebook, articles);
    return core.AppendArticlesUnderNewTitles(notebook, std::move(articles));
}
