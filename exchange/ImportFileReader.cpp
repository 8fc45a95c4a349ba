// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/ImportFileReader.h"

#include "exchange/BodyFormats.h"
#include "exchange/CherryTreeSqliteReader.h"
#include "exchange/CherryTreeXmlReader.h"
#include "core/NotebookSizeLimit.h"
#include "exchange/ExchangeError.h"
#include "exchange/NestingLimit.h"
#include "richtext/CodePageDecoder.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "storage/FileAccess.h"
#include "storage/StorageError.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

const QStringList kArticleSuffixes = {"txt", "md", "html", "htm", "rtf"};
const QStringList kTreeSuffixes = {"ctd", "ctb"};
const QStringList kProtectedTreeSuffixes = {"ctz", "ctx"};
constexpr int kWindowsWesternCodePage = 1252;

QString SuffixOf(const QString& path) { return QFileInfo(path).suffix().toLower(); }

// UTF-8 when the bytes are valid UTF-8 (a byte-order mark is dropped), else
// Windows-1252, the usual encoding of older text files.
QString DecodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    text.clear();
    CodePageDecoder().Decode(kWindowsWesternCodePage, std::string_view(bytes.constData(), std::size_t(bytes.size())),
                             text);
    return text;
}

// RTF is kept byte for byte, so that an exported body comes back unchanged;
// bytes a body cannot hold (a zero byte ends it) or no RTF at all go through
// the reader and writer.
std::string RtfBody(const QByteArray& bytes)
{
    const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
    if (RtfReader::LooksLikeRtf(view) && view.find('\0') == std::string_view::npos)
        return std::string(view);
    return RtfWriter::Write(RtfReader::Read(view));
}

} // namespace

QByteArray ImportFileReader::ReadBytes(const QString& path)
{
    try {
        const ByteBuffer bytes = ReadExistingFile(path, ImportSizeLimit());
        return {bytes.data(), static_cast<qsizetype>(bytes.size())};
    } catch (const FileReadError& error) {
        // A file over the limit is whole and refused; any other cannot be read.
        const QString message = QStringLiteral("cannot read %1: %2").arg(path, QString::fromStdString(error.what()));
        if (dynamic_cast<const FileTooLarge*>(&error))
            throw ExchangeError(message);
        throw ExchangeError::UnusableFile(message);
    }
}

bool ImportFileReader::CanRead(const QString& path)
{
    const QString suffix = SuffixOf(path);
    return kArticleSuffixes.contains(suffix) || kTreeSuffixes.contains(suffix)
        || kProtectedTreeSuffixes.contains(suffix);
}

std::vector<StoredArticle> ImportFileReader::Read(const QString& path, const QString& title, const QString& treePrefix)
{
    const QString suffix = SuffixOf(path);
    if (kProtectedTreeSuffixes.contains(suffix))
        throw ExchangeError(QStringLiteral("%1 is a password-protected CherryTree document, which cannot be read "
                                           "here: open it in CherryTree and save it unprotected (.ctd or .ctb) first")
                                .arg(path));
    if (suffix == u"ctd")
        return CherryTreeXmlReader::Read(path, treePrefix);
    if (suffix == u"ctb")
        return CherryTreeSqliteReader::Read(path, treePrefix);
    if (!kArticleSuffixes.contains(suffix))
        throw ExchangeError(QStringLiteral("%1: cannot import files of this kind "
                                           "(.txt, .md, .html, .htm, .rtf, .ctd or .ctb)")
                                .arg(path));
    return {StoredArticle{title, Body(path, ReadBytes(path), suffix, QFileInfo(path).path())}};
}

StoredArticle ImportFileReader::ReadStream(const QByteArray& bytes, const QString& kind, const QString& title)
{
    const QString suffix = kind.toLower();
    if (!kArticleSuffixes.contains(suffix))
        throw ExchangeError(
            QStringLiteral("cannot import \"%1\" from standard input (txt, md, html or rtf)").arg(kind));
    return {title, Body(QStringLiteral("standard input"), bytes, suffix, QString())};
}

std::string ImportFileReader::Body(const QString& source, const QByteArray& bytes, const QString& suffix,
                                   const QString& folder)
{
    if (suffix == u"rtf")
        return RtfBody(bytes);
    const QString text = DecodeText(bytes);
    if (suffix == u"txt")
        return BodyFormats::RtfOfPlainText(text);
    const auto pictureFile = [&folder](const QString& path) -> std::optional<QByteArray> {
        if (folder.isEmpty())
            return std::nullopt;
        try {
            return ReadBytes(QDir(folder).filePath(path));
        } catch (const ExchangeError&) {
            return std::nullopt;
        }
    };
    if (suffix == u"md") {
        NestingLimit::Require(source, NestingLimit::MarkdownDepth(text));
        return BodyFormats::RtfOfMarkdown(text, pictureFile);
    }
    NestingLimit::Require(source, NestingLimit::HtmlDepth(text));
    return BodyFormats::RtfOfHtml(text, pictureFile);
}
