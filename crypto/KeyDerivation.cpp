#include "crypto/KeyDerivation.h"

#include "crypto/PasswordDigest.h"

#include <initializer_list>

namespace {

constexpr qsizetype DerivedTextLength = 32;

// F1, R, F2, R, F3, R, F4, R, F5, R, F6, F1 joined without separators.
QString MixingText(const FixedKeyStrings& fixed, const QString& mixedPassword)
{
    QString mixture;
    const std::initializer_list<const QString*> pieces = {
        &fixed.fileKeyString, &mixedPassword, &fixed.passwordCheckTag, &mixedPassword,
        &fixed.articleTag,    &mixedPassword, &fixed.titleTag,         &mixedPassword,
        &fixed.bodyTag,       &mixedPassword, &fixed.lastNotebookTag,  &fixed.fileKeyString};
    qsizetype length = 0;
    for (const QString* piece : pieces)
        length += piece->size();
    mixture.reserve(length);
    for (const QString* piece : pieces)
        mixture += *piece;
    return mixture;
}

} // namespace

QString DeriveKeyText(const FixedKeyStrings& fixed, const QString& password)
{
    return DigestText(MixingText(fixed, password + fixed.fileKeyString)).right(DerivedTextLength);
}

QString DeriveIvText(const FixedKeyStrings& fixed, const QString& password)
{
    return DigestText(MixingText(fixed, fixed.fileKeyString + password)).left(DerivedTextLength);
}
