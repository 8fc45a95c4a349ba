#include "core/DamagedArticle.h"

QString DamagedArticle::Describe() const
{
    const QString named = title.isEmpty() ? QString() : " (\"" + title + "\")";
    return "article " + QString::number(position + 1) + named + ": " + reason;
}
