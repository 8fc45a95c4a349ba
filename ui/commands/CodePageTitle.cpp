// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commands/CodePageTitle.h"

#include "crypto/TextEncoding.h"
#include "ui/platform/MessageBox.h"

#include <QCoreApplication>

// Puts a title into the form a code page notebook can hold. A title that fits comes back unchanged
// and without a question; otherwise the message names the first character that does not fit.
std::optional<QString> TitleInCodePage(QWidget* parent, const TextEncoding& encoding, const QString& title)
{
    const QString character = encoding.FirstUnrepresentable(title);
    if (character.isEmpty())
        return title;
    const QString question = QCoreApplication::translate(
                                 "CodePageTitle",
                                 "This notebook keeps its titles in the code page %1, which cannot hold the character "
                                 "\u201C%2\u201D of this title, so the program it came from can read it.\n"
                                 "Save the title with \u201C?\u201D in place of each such character?")
                                 .arg(encoding.Name(), character);
    // Anything but Yes ends in nullopt, which callers must take as "do not save", not as an empty
    // title.
    if (MessageBox::Ask(parent, question, MessageBox::Answer::No) != MessageBox::Answer::Yes)
        return std::nullopt;
    return encoding.WithUnrepresentableReplaced(title);
}
