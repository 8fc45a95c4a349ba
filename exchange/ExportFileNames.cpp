// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/ExportFileNames.h"

namespace {

// Long enough to tell articles apart, short enough for any file system's
// 255-byte names once UTF-8 and the prefix are added.
constexpr qsizetype kMaxStemLength = 80;

bool IsForbiddenInFileNames(QChar c)
{
    return c.unicode() < 0x20 || c == u'\x7f' || QStringLiteral("/\\:*?\"<>|").contains(c);
}

} // namespace

QString ExportFileNames::SafeStem(const QString& title)
{
    QString stem;
    stem.reserve(title.size());
    for (const QChar c : title)
        stem += IsForbiddenInFileNames(c) ? u'_' : c;
    stem = stem.simplified();
    if (stem.size() > kMaxStemLength) {
        stem.truncate(kMaxStemLength);
        if (stem.back().isHighSurrogate())
            stem.chop(1);
    }
    // Windows drops trailing dots and spaces; a leading dot hides the file.
    while (!stem.isEmpty() && (stem.back() == u'.' || stem.back() == u' '))
        stem.chop(1);
    while (!stem.isEmpty() && stem.front() == u'.')
        stem.remove(0, 1);
    return stem.isEmpty() ? QStringLiteral("Untitled") : stem;
}

QStringList ExportFileNames::ForTitles(const QStringList& titles, const QString& extension)
{
    const int width = std::max(3, int(QString::number(titles.size()).size()));
    QStringList names;
    names.reserve(titles.size());
    for (qsizetype i = 0; i < titles.size(); ++i)
        names << QStringLiteral("%1 %2.%3").arg(i + 1, width, 10, QLatin1Char('0')).arg(SafeStem(titles[i]), extension);
    return names;
}
