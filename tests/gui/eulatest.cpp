/*
 * Qt Test cases that drive the Eula dialog through a GuiTestEnvironment. They cover its starting
 * state, how the check box gates the Next button, which exits accept or reject, and whether
 * translations reach the title, buttons and agreement text. The helpers find the check box and
 * Next button by object name and the agreement by widget type, so renaming these in the form
 * breaks the tests. Modal cases queue their clicks with a zero-delay single-shot timer so the
 * clicks run inside the event loop that exec() starts. initTestCase must create the environment
 * before any other slot runs.
 */
#include "eula.h"
#include "faketranslator.h"
#include "guiresources.h"
#include "guitestenvironment.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

class EulaTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startsUnticked();
    void tickingTogglesNext();
    void nextAccepts();
    void nextWithoutTickDoesNothing();
    void otherWaysOutReject_data();
    void otherWaysOutReject();
    void catalogueLoadedLaterIsShownWhenRun();
    void agreementInTheCatalogue_data();
    void agreementInTheCatalogue();

private:
    static QCheckBox *box(Eula &eula) { return eula.findChild<QCheckBox *>(QStringLiteral("checkBox")); }
    static QPushButton *next(Eula &eula)
    {
        return eula.findChild<QPushButton *>(QStringLiteral("btnNext"));
    }
    // Finds a QTextBrowser child of any name, so this relies on the form holding just one.
    static QTextBrowser *agreement(Eula &eula) { return eula.findChild<QTextBrowser *>(); }
    // The agreement as the form holds it: the text a catalogue translates.
    static QString agreementSource();

    std::unique_ptr<GuiTestEnvironment> env;
};

void EulaTest::initTestCase()
{
    env.reset(new GuiTestEnvironment);
    QVERIFY(env->isValid());
}

// Reads eula.ui from the source tree and returns the text of the string element under the html
// property of the widget named textBrowser. Returns an empty string if the file can't be opened or
// no such element exists.
QString EulaTest::agreementSource()
{
    QFile form(QStringLiteral(VYR_SOURCE_DIR "/src/eula.ui"));
    if (!form.open(QIODevice::ReadOnly))
        return QString();
    QXmlStreamReader xml(&form);
    bool inBrowser = false;
    bool inHtml = false;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement())
            continue;
        const QString name = xml.attributes().value(QStringLiteral("name")).toString();
        // Each widget or property start element resets its flag, so a later widget clears
        // inBrowser and a string elsewhere is not taken.
        if (xml.name() == QLatin1String("widget"))
            inBrowser = name == QLatin1String("textBrowser");
        else if (xml.name() == QLatin1String("property"))
            inHtml = inBrowser && name == QLatin1String("html");
        else if (xml.name() == QLatin1String("string") && inHtml)
            return xml.readElementText();
    }
    return QString();
}

void EulaTest::startsUnticked()
{
    Eula eula;
    QCOMPARE(eula.windowTitle(), QStringLiteral("VYR Recovery - End User License Agreement"));
    QVERIFY(!(eula.windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(!box(eula)->isChecked());
    QCOMPARE(box(eula)->text(), QStringLiteral("I accept the license terms"));
    QVERIFY(!next(eula)->isEnabled());
    QVERIFY(agreement(eula)->isReadOnly());
    QVERIFY(agreement(eula)->toPlainText().contains(QStringLiteral("No warranty")));
    // The dialog must already be centred on the primary screen before show(), using integer
    // halves. For example, a 1920x1080 screen at the origin with a 600x400 dialog gives (660,
    // 340).
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(eula.pos(), QPoint(screen.x() + screen.width() / 2 - eula.width() / 2,
                                screen.y() + screen.height() / 2 - eula.height() / 2));
    eula.show();
    QVERIFY(QTest::qWaitForWindowExposed(&eula));
    GuiTestEnvironment::screenshot(&eula, QStringLiteral("eula"));
}

void EulaTest::tickingTogglesNext()
{
    Eula eula;
    eula.show();
    QVERIFY(QTest::qWaitForWindowExposed(&eula));
    // Two rounds check that ticking and unticking keep working after the first pair of
    // transitions.
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(box(eula), Qt::LeftButton);
        QVERIFY(box(eula)->isChecked());
        QVERIFY(next(eula)->isEnabled());
        QTest::mouseClick(box(eula), Qt::LeftButton);
        QVERIFY(!box(eula)->isChecked());
        QVERIFY(!next(eula)->isEnabled());
    }
    QVERIFY(eula.isVisible());
}

// Run modally as start-up runs it.
void EulaTest::nextAccepts()
{
    Eula eula;
    // The lambda runs once exec() has started its loop. If Next leaves the dialog open, done(-1)
    // ends it, so exec returns -1 and the comparison fails instead of hanging.
    QTimer::singleShot(0, &eula, [&eula] {
        QTest::mouseClick(box(eula), Qt::LeftButton);
        GuiTestEnvironment::screenshot(&eula, QStringLiteral("eula-ticked"));
        QTest::mouseClick(next(eula), Qt::LeftButton);
        if (eula.isVisible())
            eula.done(-1);
    });
    QCOMPARE(eula.exec(), int(QDialog::Accepted));
}

void EulaTest::nextWithoutTickDoesNothing()
{
    Eula eula;
    QSignalSpy finished(&eula, &QDialog::finished);
    eula.open();
    QVERIFY(QTest::qWaitForWindowExposed(&eula));
    // Forcing Next on while the box is unticked checks that the dialog itself refuses to finish,
    // not just that the button is disabled.
    next(eula)->setEnabled(true);
    QTest::mouseClick(next(eula), Qt::LeftButton);
    QVERIFY(eula.isVisible());
    QCOMPARE(finished.count(), 0);
}

void EulaTest::otherWaysOutReject_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("escape");
    QTest::newRow("close, ticked") << true << false;
    QTest::newRow("escape, ticked") << true << true;
    QTest::newRow("close, unticked") << false << false;
    QTest::newRow("escape, unticked") << false << true;
}

// Every row expects exactly one finished signal carrying Rejected, even with the box ticked,
// whether the dialog closes through close() or Escape.
void EulaTest::otherWaysOutReject()
{
    QFETCH(bool, ticked);
    QFETCH(bool, escape);
    Eula eula;
    QSignalSpy finished(&eula, &QDialog::finished);
    eula.open();
    QVERIFY(QTest::qWaitForWindowExposed(&eula));
    if (ticked)
        QTest::mouseClick(box(eula), Qt::LeftButton);
    if (escape)
        QTest::keyClick(&eula, Qt::Key_Escape);
    else
        QVERIFY(eula.close());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
    QVERIFY(!eula.isVisible());
}

void EulaTest::catalogueLoadedLaterIsShownWhenRun()
{
    const QString source = agreementSource();
    // Guards against an empty source, which would register the agreement translation under an
    // empty key.
    QVERIFY(source.contains(QStringLiteral("End User License Agreement")));
    Eula eula;

    FakeTranslator german;
    german.add("Eula", QStringLiteral("End User License Agreement"),
               QStringLiteral("Endbenutzer-Lizenzvertrag"));
    german.add("Eula", QStringLiteral("I accept the license terms"),
               QStringLiteral("Ich nehme die Lizenzbedingungen an"));
    german.add("Eula", QStringLiteral("Next"), QStringLiteral("Weiter"));
    // The agreement is keyed by the exact HTML held in the form, so the lookup follows any edit to
    // the form's text.
    german.add("Eula", source, QStringLiteral("<p>Der Vertrag auf Deutsch.</p>"));
    QVERIFY(QCoreApplication::installTranslator(&german));
    // Not re-texted by the language change itself.
    QCoreApplication::processEvents();
    QCOMPARE(next(eula)->text(), QStringLiteral("Next"));

    QString title, boxText, nextText, text;
    // The texts are read inside exec(), after the translator was installed, to show the dialog
    // applies translations when it runs.
    QTimer::singleShot(0, &eula, [&] {
        title = eula.windowTitle();
        boxText = box(eula)->text();
        nextText = next(eula)->text();
        text = agreement(eula)->toPlainText();
        GuiTestEnvironment::screenshot(&eula, QStringLiteral("eula-translated"));
        eula.reject();
    });
    QCOMPARE(eula.exec(), int(QDialog::Rejected));
    // Removing the translator after exec keeps the German texts from reaching the tests that
    // follow.
    QCoreApplication::removeTranslator(&german);

    // The expected title is the untranslated "VYR Recovery - " prefix joined to the translated
    // phrase.
    QCOMPARE(title, QStringLiteral("VYR Recovery - Endbenutzer-Lizenzvertrag"));
    QCOMPARE(boxText, QStringLiteral("Ich nehme die Lizenzbedingungen an"));
    QCOMPARE(nextText, QStringLiteral("Weiter"));
    // Trimmed because the plain text of the translated HTML may carry surrounding whitespace.
    QCOMPARE(text.trimmed(), QStringLiteral("Der Vertrag auf Deutsch."));
}

void EulaTest::agreementInTheCatalogue_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("title");
    QTest::newRow("French") << "fr" << "VYR Recovery : contrat de licence utilisateur final"
                            << "VYR Recovery - Contrat de licence utilisateur final";
    QTest::newRow("German") << "de" << "VYR Recovery: Endbenutzer-Lizenzvertrag"
                            << "VYR Recovery - Endbenutzer-Lizenzvertrag";
    QTest::newRow("Dutch") << "nl" << "VYR Recovery: licentieovereenkomst voor eindgebruikers"
                           << "VYR Recovery - Licentieovereenkomst voor eindgebruikers";
}

// The program's own catalogues carry the whole agreement, not only the
// dialog's title and buttons.
void EulaTest::agreementInTheCatalogue()
{
    QFETCH(QString, locale);
    QFETCH(QString, heading);
    QFETCH(QString, title);
    // Runs before the load, which reads the catalogue from the resource path :/languages.
    GuiResources::init();
    QTranslator catalogue;
    // QTranslator builds the file name from "recovery", the "_" prefix and the locale's UI
    // languages, for example recovery_fr.qm, and returns false if no match is found.
    QVERIFY(catalogue.load(QLocale(locale), QStringLiteral("recovery"), QStringLiteral("_"),
                           QStringLiteral(":/languages")));
    QVERIFY(QCoreApplication::installTranslator(&catalogue));
    Eula eula;
    QString shownTitle, text;
    QTimer::singleShot(0, &eula, [&] {
        shownTitle = eula.windowTitle();
        text = agreement(eula)->toPlainText();
        GuiTestEnvironment::screenshot(&eula, QStringLiteral("eula-") + locale);
        eula.reject();
    });
    QCOMPARE(eula.exec(), int(QDialog::Rejected));
    QCoreApplication::removeTranslator(&catalogue);

    QCOMPARE(shownTitle, title);
    // The heading is the text before the first newline, so it must open the agreement on a line of
    // its own.
    QCOMPARE(text.section(QLatin1Char('\n'), 0, 0), heading);
    // Every section is there, in the language.
    for (int section = 1; section <= 8; ++section)
        QVERIFY2(text.contains(QStringLiteral("\n%1. ").arg(section)), qPrintable(QString::number(section)));
    // These lowercase English words must be absent, showing the body itself is translated and not
    // only the heading.
    QVERIFY(!text.contains(QStringLiteral("agreement")));
    QVERIFY(!text.contains(QStringLiteral("warranty")));
}

QTEST_MAIN(EulaTest)
#include "eulatest.moc"
