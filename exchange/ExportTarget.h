// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// Where and how a notebook is exported: a folder of one file per article in
// one of the per-article formats, or one file (HTML or PDF) holding them all.
enum class ExportFormat { Rtf, Text, Markdown, Html, Pdf };

struct ExportTarget {
    QString path;
    ExportFormat format = ExportFormat::Rtf;
    bool singleFile = false;
    // HTML: pictures as data: addresses inside the pages, not files beside them.
    bool embedPictures = false;

    // The destination that names standard output.
    static inline const QString kStandardOutput = QStringLiteral("-");

    // From a command line's DEST and --format: with a format, a folder; without
    // one, a single file chosen by its extension (.html, .htm or .pdf); "-",
    // standard output, with --format html or pdf. Throws ExchangeError when
    // neither says what to write.
    static ExportTarget Parse(const QString& destination, const std::optional<QString>& formatName);
    bool ToStandardOutput() const { return path == kStandardOutput; }
    static std::optional<ExportFormat> FolderFormatNamed(const QString& name); // rtf, txt, md, html
    static QString ExtensionOf(ExportFormat format);                           // "rtf", "txt"...
};
