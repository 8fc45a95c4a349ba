// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

// The window's texts in the user's language: ours from the translations
// folder beside the program's share/ (installed or in the build tree), Qt's
// own (standard buttons, dialogs) from Qt's folder. A language without a
// translation leaves the English texts of the sources.
namespace InterfaceLanguage {

QString TranslationsFolder();
void Install(QCoreApplication& application, const QLocale& locale = QLocale());

} // namespace InterfaceLanguage
