// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/NotebookError.h"

#include <QList>
#include <QString>

// A character that the text encoding of a notebook cannot hold: writing it
// would turn it into another one. The message names the character and the
// code page.
class UnrepresentableCharacter : public NotebookError {
public:
    UnrepresentableCharacter(const QString& character, const QString& codePage)
        : NotebookError(QStringLiteral("the character \"%1\" (U+%2) cannot be written in the code page %3")
                            .arg(character)
                            .arg(character.toUcs4().value(0), 4, 16, QChar(u'0'))
                            .arg(codePage)
                            .toStdString()),
          m_character(character)
    {
    }
    const QString& character() const { return m_character; }
    QString Describe(const QString& path) const override
    {
        return QCoreApplication::translate("NotebookError", "Nothing was written to the notebook %1: %2.")
            .arg(Quoted(path), Reason());
    }
    bool Refusal() const override { return true; }

private:
    QString m_character;
};
