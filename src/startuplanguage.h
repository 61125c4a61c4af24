#ifndef STARTUPLANGUAGE_H
#define STARTUPLANGUAGE_H

#include <QCommandLineOption>
#include <QSettings>
#include <QString>
#include <QStringList>

// Which language a start uses: the -l/--lang option, else the stored
// "general/language", else the system locale's name.
class StartupLanguage
{
public:
    static QCommandLineOption option();
    // Reads the command line without acting on help, version or errors, so
    // that the window can be built in the language before the command line
    // is processed.
    static QString choose(const QStringList &arguments, QSettings &settings);
    static QString fromSettings(QSettings &settings);
};

#endif // STARTUPLANGUAGE_H
