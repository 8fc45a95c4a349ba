// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crypto/FixedKeyStrings.h"
#include "crypto/TextEncoding.h"

#include <QString>

// The mixture is digested in the encoding of the notebook's password.
// Key text: last 32 characters of the digest of the password mixed with F1..F6.
QString DeriveKeyText(const FixedKeyStrings& fixed, const QString& password,
                      const TextEncoding& encoding = TextEncoding::Utf8());
// IV text: first 32 characters of the digest of the mixture with F1 before the password.
QString DeriveIvText(const FixedKeyStrings& fixed, const QString& password,
                     const TextEncoding& encoding = TextEncoding::Utf8());
