// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TreeTitle.h"

namespace {

// Deep trees would otherwise give titles growing with the depth, and memory
// growing with its square: a longer path keeps its end, where the name is.
constexpr qsizetype kMaxTitleLength = 1000;

} // namespace

QString TreeTitle::Child(const QString& parentTitle, const QString& name)
{
    // A title is one line of text: control characters (line ends) become spaces.
    QString clean = name;
    for (QChar& c : clean)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    clean = clean.trimmed();
    if (clean.isEmpty())
        clean = QStringLiteral("Untitled");
    const QString title = parentTitle.isEmpty() ? clean : parentTitle + QStringLiteral(" / ") + clean;
    if (title.size() <= kMaxTitleLength)
        return title;
    qsizetype start = title.size() - kMaxTitleLength + 1;
    if (title[start].isLowSurrogate())
        ++start;
    return QChar(0x2026) + title.mid(start);
}
