// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PasswordRule.h"

#include <QCoreApplication>

namespace {

bool HasLoneSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

} // namespace

QString PasswordRefusal(const QString& password)
{
    if (password.contains(QChar(0)))
        return QCoreApplication::translate(
            "PasswordRule", "The password contains a zero (NUL) character, which a password cannot hold.");
    if (HasLoneSurrogate(password))
        return QCoreApplication::translate("PasswordRule",
                                           "The password contains half of a character pair, which is not valid text.");
    return {};
}
