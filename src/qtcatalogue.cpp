/*
 * Loads Qt's qtbase catalogue for a locale from Qt's translations folder and installs it into the
 * application, keeping a flag so that the translator is removed only when it was installed.
 */
#include "qtcatalogue.h"

#include <QCoreApplication>
#include <QLibraryInfo>

bool QtCatalogue::install(const QLocale &locale)
{
    // A translator is loaded only while it is not installed.
    remove();
    if (!translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder()))
        return false;
    installed = QCoreApplication::installTranslator(&translator);
    return installed;
}

void QtCatalogue::remove()
{
    if (installed)
        QCoreApplication::removeTranslator(&translator);
    installed = false;
}

bool QtCatalogue::isInstalled() const
{
    return installed;
}

QString QtCatalogue::folder()
{
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
}
