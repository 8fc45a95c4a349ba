// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The translator lives as long as the application, which it is a child of.
void InstallFrom(QCoreApplication& application, const QLocale& locale, const QString& name, const QString& folder)
{
    // Parented to the application, so an installed translator needs no other owner; one that fails
    // to load is deleted at once.
    auto* translator = new QTranslator(&application);
    // For de_AT this tries name_de_AT.qm before name_de.qm, so a regional locale falls back to its
    // plain language.
    if (translator->load(locale, name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

QString InterfaceLanguage::TranslationsFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quillsafe/translations");
}

void InterfaceLanguage::Install(QCoreApplication& application, const QLocale& locale)
{
    // Qt searches the translator installed last first, so the program's own texts take precedence
    // over Qt's.
    InstallFrom(application, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    InstallFrom(application, locale, QStringLiteral("quillsafe"), TranslationsFolder());
}
