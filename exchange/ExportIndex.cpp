// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/ExportIndex.h"

#include "storage/FileAccess.h"
#include "storage/StorageError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {

const QString kGenerator = QStringLiteral("<meta name=\"generator\" content=\"VOLRA QUILLSAFE export\">");
constexpr std::uint64_t kMaxIndexBytes = 64 * 1024 * 1024;

QString Unescaped(QString html)
{
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    return html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

} // namespace

const QString& ExportIndex::FileName()
{
    static const QString name = QStringLiteral("index.html");
    return name;
}

QString ExportIndex::Write(const QString& bookTitle, const std::vector<Entry>& entries)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">%1<title>%2</title></head>"
                                  "<body>\n<h1>%2</h1>\n<ol>\n")
                       .arg(kGenerator, bookTitle.toHtmlEscaped());
    for (const Entry& entry : entries)
        html += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n")
                    .arg(QString::fromUtf8(QUrl::toPercentEncoding(entry.fileName)), entry.title.toHtmlEscaped());
    return html + QStringLiteral("</ol>\n</body></html>\n");
}

std::optional<std::vector<ExportIndex::Entry>> ExportIndex::Read(const QString& folder)
{
    const QString path = QDir(folder).filePath(FileName());
    if (!QFileInfo::exists(path))
        return std::nullopt;
    QString html;
    try {
        const ByteBuffer bytes = ReadExistingFile(path, kMaxIndexBytes);
        html = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    } catch (const FileReadError&) {
        return std::nullopt; // a pipe, a device or a file too large is no index of ours
    }
    if (!html.contains(kGenerator))
        return std::nullopt;
    static const QRegularExpression item(QStringLiteral("<li><a href=\"([^\"]*)\">([^<]*)</a></li>"));
    std::vector<Entry> entries;
    for (const auto& match : item.globalMatch(html)) {
        const QString name = QUrl::fromPercentEncoding(match.captured(1).toUtf8());
        // Only plain names of files beside the index, never a path elsewhere.
        if (name.contains(u'/') || name == u".." || name == FileName() || !QFile::exists(QDir(folder).filePath(name)))
            return std::nullopt;
        entries.push_back({name, Unescaped(match.captured(2))});
    }
    return entries;
}
