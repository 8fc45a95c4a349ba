// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Why a typed password cannot be used, or empty text when it can. A password
// is enciphered as text that ends at its first zero character, so a zero
// character would silently drop what follows it (and a password starting with
// one would be no password at all); half of a surrogate pair stands for no
// character, so two different such passwords would give the same key. Both
// are refused rather than weakened. The window and quillsafe-cli both apply it.
QString PasswordRefusal(const QString& password);
