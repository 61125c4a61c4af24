/*
 * Resolves the start language from the command line first and the settings second, and shares one
 * option definition so that the later full parse knows the same -l/--lang.
 */
#include "startuplanguage.h"

#include "settingsstore.h"

#include <QCommandLineParser>
#include <QLocale>

QCommandLineOption StartupLanguage::option()
{
    return QCommandLineOption(QStringList{QStringLiteral("l"), QStringLiteral("lang")},
                              QStringLiteral("Select language <lang>"), QStringLiteral("lang"));
}

QString StartupLanguage::fromSettings(QSettings &settings)
{
    return settings.value(QLatin1String(SettingsStore::Language), QLocale::system().name()).toString();
}

QString StartupLanguage::choose(const QStringList &arguments, QSettings &settings)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption language = option();
    parser.addOption(language);
    // Unlike process, parse neither prints nor exits on --help, --version or unknown options.
    parser.parse(arguments);
    if (parser.isSet(language))
        return parser.value(language);
    return fromSettings(settings);
}
