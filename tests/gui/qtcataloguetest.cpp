/*
 * Checks QtCatalogue, which installs Qt's own translation catalogue for a locale and removes it
 * again. Each case compares the Cancel text of standard message boxes, built before and after an
 * install, with the language's word, and expects English back after remove or after a language
 * that has no catalogue.
 */
#include "qtcatalogue.h"

#include <QAbstractButton>
#include <QDir>
#include <QMessageBox>
#include <QtTest>

namespace {
// Returns an empty string when the box has no Cancel button, so a missing button fails the
// comparison instead of dereferencing null.
QString cancelText(QMessageBox &box)
{
    QAbstractButton *button = box.button(QMessageBox::Cancel);
    return button ? button->text() : QString();
}
} // namespace

class QtCatalogueTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void standardButtonsFollow_data();
    void standardButtonsFollow();
    void replacingKeepsOneCatalogue();
};

// Every expectation below depends on Qt's French catalogue being present; the failure message
// prints the folder searched.
void QtCatalogueTest::initTestCase()
{
    // Qt's catalogues come with Qt's translations package.
    QVERIFY2(QDir(QtCatalogue::folder()).exists(QStringLiteral("qtbase_fr.qm")), qPrintable(QtCatalogue::folder()));
}

void QtCatalogueTest::standardButtonsFollow_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("cancel");

    QTest::newRow("French") << "fr" << true << "Annuler";
    // A locale with a region is expected to find the catalogue of its language as well.
    QTest::newRow("French of France") << "fr_FR" << true << "Annuler";
    QTest::newRow("German") << "de_DE" << true << "Abbrechen";
    QTest::newRow("Dutch") << "nl" << true << "Annuleren";
    // xx has no catalogue: install reports false and the button stays English.
    QTest::newRow("no catalogue") << "xx" << false << "Cancel";
}

void QtCatalogueTest::standardButtonsFollow()
{
    QFETCH(QString, language);
    QFETCH(bool, found);
    QFETCH(QString, cancel);

    // Built before the install to see whether boxes that already exist are translated too.
    QMessageBox before(QMessageBox::Question, QString(), QStringLiteral("Go on?"),
                       QMessageBox::Ok | QMessageBox::Cancel);
    QtCatalogue catalogue;
    QCOMPARE(catalogue.install(QLocale(language)), found);
    QCOMPARE(catalogue.isInstalled(), found);

    QMessageBox after(QMessageBox::Question, QString(), QStringLiteral("Go on?"),
                      QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(cancelText(after), cancel);
    // A box that already exists takes the new texts too.
    QTRY_COMPARE_WITH_TIMEOUT(cancelText(before), cancel, 30000);

    catalogue.remove();
    QVERIFY(!catalogue.isInstalled());
    QTRY_COMPARE_WITH_TIMEOUT(cancelText(after), QStringLiteral("Cancel"), 30000);
    QMessageBox english(QMessageBox::Question, QString(), QStringLiteral("Go on?"),
                        QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(cancelText(english), QStringLiteral("Cancel"));
}

// A second language replaces the first rather than sitting behind it, and a
// language without a catalogue leaves none installed.
void QtCatalogueTest::replacingKeepsOneCatalogue()
{
    QtCatalogue catalogue;
    QVERIFY(catalogue.install(QLocale(QStringLiteral("de"))));
    QVERIFY(catalogue.install(QLocale(QStringLiteral("fr"))));
    // Asking the translator directly checks which catalogue is in force without any widget in
    // between; after two installs it must be the French one.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    QVERIFY(!catalogue.install(QLocale(QStringLiteral("xx"))));
    QVERIFY(!catalogue.isInstalled());
    // The failed install removed French as well, so the source text comes back.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

QTEST_MAIN(QtCatalogueTest)
#include "qtcataloguetest.moc"
