/*
 * Checks how StartupLanguage::choose picks the language of the start. A --lang or -l option, given
 * separately or attached with "=", wins over a "general/language" value in the given settings.
 * With neither, the system locale's name is returned. An unknown option or a help request does not
 * stop the language being taken.
 */
#include "startuplanguage.h"

#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class StartupLanguageTest : public QObject
{
    Q_OBJECT
private slots:
    void choose_data();
    void choose();
};

void StartupLanguageTest::choose_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("stored"); // empty: no key
    QTest::addColumn<QString>("language"); // "system": the system locale's name
    const QString app = QStringLiteral("vyrrecovery");
    QTest::newRow("long option wins") << QStringList{app, "--lang", "fr"} << "de_DE" << "fr";
    QTest::newRow("short option") << QStringList{app, "-l", "nl"} << "" << "nl";
    QTest::newRow("attached value") << QStringList{app, "--lang=ar_EG"} << "" << "ar_EG";
    QTest::newRow("stored") << QStringList{app} << "de_DE" << "de_DE";
    QTest::newRow("nothing") << QStringList{app} << "" << "system";
    // Errors and help are for the processing later; the language still counts.
    QTest::newRow("unknown option after") << QStringList{app, "-l", "fr", "--frobnicate"} << "" << "fr";
    QTest::newRow("help") << QStringList{app, "--help"} << "nl_NL" << "nl_NL";
}

void StartupLanguageTest::choose()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, stored);
    QFETCH(QString, language);
    // Each row writes to its own temporary INI file, so stored values don't carry over between
    // rows or touch the user's settings.
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    if (!stored.isEmpty())
        settings.setValue(QStringLiteral("general/language"), stored);
    // The system locale is only known at run time, so the placeholder is resolved here rather than
    // in the data.
    if (language == QLatin1String("system"))
        language = QLocale::system().name();
    QCOMPARE(StartupLanguage::choose(arguments, settings), language);
}

QTEST_GUILESS_MAIN(StartupLanguageTest)
#include "startuplanguagetest.moc"
