// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <stdexcept>

// A character that the text encoding of a notebook cannot hold: writing it
// would turn it into another one. The message names the character and the
// code page.
class UnrepresentableCharacter : public std::runtime_error {
public:
    UnrepresentableCharacter(const QString& character, const QString& codePage)
        : std::runtime_error(QStringLiteral("the character \"%1\" (U+%2) cannot be written in the code page %3")
                                 .arg(character)
                                 .arg(character.toUcs4().value(0), 4, 16, QChar(u'0'))
                                 .arg(codePage)
                                 .toStdString()),
          m_character(character)
    {
    }
    const QString& character() const { return m_character; }

private:
    QString m_character;
};
