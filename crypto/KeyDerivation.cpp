// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/KeyDerivation.h"

#include "crypto/PasswordDigest.h"
#include "crypto/WipeBytes.h"

#include <initializer_list>

namespace {

// Turns a password into the texts that become the cipher key and the initialisation vector. Both
// entry points join it with F1, and DigestOfMixture weaves that between the fixed strings and
// digests it. They differ in the side F1 stands on and the end of the digest Piece keeps.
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
    // Reserving the full length first keeps the appends from reallocating, which would leave
    // password text in freed memory.
    mixture.reserve(length);
    for (const QString* piece : pieces)
        mixture += *piece;
    return mixture;
}

// The mixtures and the digest hold the password or the key; none outlives the call.
QString DigestOfMixture(const FixedKeyStrings& fixed, QString mixedPassword, const TextEncoding& encoding)
{
    QString mixture = MixingText(fixed, mixedPassword);
    WipeText(mixedPassword);
    QString digest = DigestText(mixture, encoding);
    WipeText(mixture);
    return digest;
}

QString Piece(QString digest, bool last)
{
    // The digest is 72 characters, a line feed, 16 characters and a line feed, so the last 32
    // include both line feeds: 14 + 1 + 16 + 1.
    QString piece = last ? digest.right(DerivedTextLength) : digest.left(DerivedTextLength);
    WipeText(digest);
    return piece;
}

} // namespace

QString DeriveKeyText(const FixedKeyStrings& fixed, const QString& password, const TextEncoding& encoding)
{
    return Piece(DigestOfMixture(fixed, password + fixed.fileKeyString, encoding), true);
}

QString DeriveIvText(const FixedKeyStrings& fixed, const QString& password, const TextEncoding& encoding)
{
    return Piece(DigestOfMixture(fixed, fixed.fileKeyString + password, encoding), false);
}
