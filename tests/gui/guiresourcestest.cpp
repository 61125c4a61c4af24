/*
 * Checks that the compiled-in resources hold a translation catalogue for each of three languages
 * and a picture that can be drawn, inside a test environment set up once for the run.
 */
#include "guiresources.h"
#include "guitestenvironment.h"

#include <QFile>
#include <QPixmap>
#include <QtTest>

class GuiResourcesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void catalogues_data();
    void catalogues();
    void pictures();

private:
    std::unique_ptr<GuiTestEnvironment> env;
};

void GuiResourcesTest::initTestCase()
{
    env.reset(new GuiTestEnvironment);
    QVERIFY(env->isValid());
}

void GuiResourcesTest::catalogues_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("fr") << "fr";
    QTest::newRow("de") << "de";
    QTest::newRow("nl") << "nl";
}

void GuiResourcesTest::catalogues()
{
    QFETCH(QString, locale);
    QTranslator translator;
    // QTranslator::load builds file names from "recovery", the "_" separator and the locale's
    // language, and looks for them under ":/languages".
    QVERIFY(translator.load(QLocale(locale), QStringLiteral("recovery"), QStringLiteral("_"),
                            QStringLiteral(":/languages")));
}

void GuiResourcesTest::pictures()
{
    QVERIFY(!QPixmap(QStringLiteral(":/res/checked.png")).isNull());
}

// QTEST_MAIN makes a full application object, which QPixmap needs.
QTEST_MAIN(GuiResourcesTest)
#include "guiresourcestest.moc"
