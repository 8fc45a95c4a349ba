// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/ExportTarget.h"

#include "exchange/ExchangeError.h"

#include <QFileInfo>

namespace {

// Standard output takes one file, which --format names.
ExportTarget ForStream(const std::optional<QString>& formatName)
{
    const QString name = formatName.value_or(QString()).toLower();
    if (name == u"html" || name == u"htm")
        return {ExportTarget::kStandardOutput, ExportFormat::Html, true};
    if (name == u"pdf")
        return {ExportTarget::kStandardOutput, ExportFormat::Pdf, true};
    throw ExchangeError(QStringLiteral("standard output takes one file: say --format html or --format pdf"));
}

} // namespace

ExportTarget ExportTarget::Parse(const QString& destination, const std::optional<QString>& formatName)
{
    if (destination == kStandardOutput)
        return ForStream(formatName);
    if (formatName) {
        const auto format = FolderFormatNamed(*formatName);
        if (!format)
            throw ExchangeError(QStringLiteral("unknown export format \"%1\" (rtf, txt, md or html)").arg(*formatName));
        return {destination, *format, false};
    }
    const QString suffix = QFileInfo(destination).suffix().toLower();
    if (suffix == u"html" || suffix == u"htm")
        return {destination, ExportFormat::Html, true};
    if (suffix == u"pdf")
        return {destination, ExportFormat::Pdf, true};
    throw ExchangeError(QStringLiteral("say --format for a folder, or name a .html or .pdf file"));
}

std::optional<ExportFormat> ExportTarget::FolderFormatNamed(const QString& name)
{
    for (const ExportFormat format :
         {ExportFormat::Rtf, ExportFormat::Text, ExportFormat::Markdown, ExportFormat::Html})
        if (name.compare(ExtensionOf(format), Qt::CaseInsensitive) == 0)
            return format;
    return std::nullopt;
}

QString ExportTarget::ExtensionOf(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Rtf: return QStringLiteral("rtf");
    case ExportFormat::Text: return QStringLiteral("txt");
    case ExportFormat::Markdown: return QStringLiteral("md");
    case ExportFormat::Html: return QStringLiteral("html");
    case ExportFormat::Pdf: return QStringLiteral("pdf");
    }
    return {};
}
