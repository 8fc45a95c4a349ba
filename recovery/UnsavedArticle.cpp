// SPDX-License-Identifier: GPL-3.0-or-later
#include "recovery/UnsavedArticle.h"

#include "core/NOTEBOOK_CORE.h"

#include <QCryptographicHash>

// A new article has no stored one to differ from. Otherwise any change in the stored bytes counts,
// even one in RTF markup alone.
bool UnsavedArticle::StoredArticleChanged(const std::optional<std::string>& storedBody) const
{
    if (IsNew())
        return false;
    // The missing body is tested first, so the dereference is reached only with a value.
    return !storedBody || DigestOf(*storedBody) != storedDigest;
}

QString UnsavedArticle::RecoveredTitle() const
{
    // At 14:05, "Notes" gives "Notes (recovered 14:05)"; an empty title gives "(recovered 14:05)".
    const QString recovered = "(recovered " + changedAt.toString(QStringLiteral("HH:mm")) + ")";
    return title.isEmpty() ? recovered : title + " " + recovered;
}

QString UnsavedArticle::SaveAsRecoveredCopy(NOTEBOOK_CORE& core) const
{
    return core.AppendArticlesUnderNewTitles(notebookPath, {{RecoveredTitle(), body}}).value(0);
}

QString UnsavedArticle::DigestOf(std::string_view body)
{
    const QByteArrayView bytes(body.data(), static_cast<qsizetype>(body.size()));
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}
