// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DamagedArticle.h"

#include <QDir>

namespace {

// A message box holds no more lines than this; the rest are counted.
constexpr std::size_t kNamedInMessage = 12;

} // namespace

QString DamagedArticle::Describe() const
{
    const QString named = title.isEmpty() ? QString() : " (\"" + title + "\")";
    return "article " + QString::number(position + 1) + named + ": " + reason;
}

QString DescribeDamagedArticles(const QString& path, const DamagedArticles& damaged)
{
    QString text = "Some articles of the notebook \"" + QDir::toNativeSeparators(path)
        + "\" are damaged and are not shown. They are kept in the file as they are.\n";
    for (std::size_t i = 0; i < damaged.size() && i < kNamedInMessage; ++i)
        text += "\n" + damaged[i].Describe();
    if (damaged.size() > kNamedInMessage)
        text += "\n... and " + QString::number(damaged.size() - kNamedInMessage) + " more.";
    return text;
}
