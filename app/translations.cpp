// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the translations: ours are compiled into the program, Qt's come from its
// translations folder, so that its standard buttons and dialogs speak the same language.
#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// English is the source language; a translation for it would only repeat the texts.
bool IsEnglish(const QString& language)
{
    return language == QLatin1String("C") || language.startsWith(QLatin1String("en"));
}

bool Install(const QString& language, const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(language), name, QStringLiteral("_"), folder)) {
        QCoreApplication::installTranslator(translator);
        return true;
    }
    delete translator;
    return false;
}

}  // namespace

bool InstallTranslations(const QStringList& uiLanguages)
{
    for (const QString& language : uiLanguages) {
        if (IsEnglish(language))
            return false;
        if (Install(language, QStringLiteral("zellomir"), QStringLiteral(":/i18n"))) {
            Install(language, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
            return true;
        }
    }
    return false;
}
