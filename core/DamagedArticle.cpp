// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DamagedArticle.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// A message box holds no more lines than this; the rest are counted.
constexpr std::size_t kNamedInMessage = 12;

} // namespace

// Positions count from 0 and readers from 1, so position 0 is shown as article 1.
QString DamagedArticle::Describe() const
{
    if (title.isEmpty())
        return QCoreApplication::translate("DamagedArticle", "article %1: %2").arg(position + 1).arg(reason);
    // Title and reason go in with one call, so a "%3" inside a title is not taken for a
    // placeholder.
    return QCoreApplication::translate("DamagedArticle", "article %1 (\"%2\"): %3")
        .arg(position + 1)
        .arg(title, reason);
}

QString DescribeDamagedArticles(const QString& path, const DamagedArticles& damaged)
{
    QString text = QCoreApplication::translate("DamagedArticle",
                                               "Some articles of the notebook \"%1\" are damaged and are "
                                               "not shown. They are kept in the file as they are.")
                       .arg(QDir::toNativeSeparators(path))
        + "\n";
    for (std::size_t i = 0; i < damaged.size() && i < kNamedInMessage; ++i)
        text += "\n" + damaged[i].Describe();
    // Tested first because the sizes are unsigned and the difference would wrap round. With 14
    // damaged articles, 12 are named and "2 more" are counted.
    if (damaged.size() > kNamedInMessage)
        text += "\n"
            + QCoreApplication::translate("DamagedArticle", "... and %1 more.").arg(damaged.size() - kNamedInMessage);
    return text;
}
