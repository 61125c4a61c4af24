/*
 * Tests the About dialog: its summary labels and tabs, the details text rebuilt on each show, the
 * disclaimer's layout when the window is narrowed or widened, hiding rather than deleting on
 * close, and which texts follow a language change. initTestCase sets up a GuiTestEnvironment that
 * must be valid, or Qt skips the other tests. Each test builds its own dialog and finds its
 * widgets by object name through findChild. Several tests save screenshots through the environment
 * once the window is exposed.
 */
#include "about.h"
#include "faketranslator.h"
#include "guitestenvironment.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

#include <openssl/crypto.h>
#include <tsk/libtsk.h>

#include <memory>

class AboutTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void summary();
    void summaryFollowsTheApplication();
    void detailsWrittenAtEveryShow();
    void disclaimerFollowsAResize_data();
    void disclaimerFollowsAResize();
    void closeHides();
    void languageChangeRetextsOnlyButtonAndTabs();

private:
    // Finds the label by object name and returns its text; the name must exist in the dialog,
    // since the result is used directly.
    static QString text(About &about, const char *label)
    {
        return about.findChild<QLabel *>(QLatin1String(label))->text();
    }
    // The dialog's first QTabWidget child; tests use tab 0 as the summary and tab 1 as the
    // details.
    static QTabWidget *tabs(About &about) { return about.findChild<QTabWidget *>(); }

    // Created once in initTestCase and kept for the whole run, so every test uses the same
    // environment.
    std::unique_ptr<GuiTestEnvironment> env;
};

void AboutTest::initTestCase()
{
    env.reset(new GuiTestEnvironment);
    QVERIFY(env->isValid());
}

void AboutTest::summary()
{
    About about;
    // The title is the application name plus " - About", and the frame has no context help button.
    QCOMPARE(about.windowTitle(), QStringLiteral("VYR Recovery - About"));
    QVERIFY(!(about.windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(text(about, "lblApplicationTitle"), QStringLiteral("VYR Recovery\u2122"));
    const QString rights = text(about, "lblOrganisation");
    QVERIFY(rights.contains(QStringLiteral("2026 VYR Security")));
    // The disclaimer label holds a paragraph break as well as the rights line.
    QVERIFY(rights.contains(QStringLiteral("\n\n")));
    QCOMPARE(text(about, "lblVersion"), QStringLiteral("Version 1.0.165"));
    QCOMPARE(text(about, "lblLanguage"), QStringLiteral("System Default Language"));
    QCOMPARE(tabs(about)->currentWidget()->objectName(), QStringLiteral("summary"));
    QCOMPARE(tabs(about)->tabText(0), QStringLiteral("Summary"));
    QCOMPARE(tabs(about)->tabText(1), QStringLiteral("Details"));
    // The icon label must hold a loaded pixmap.
    QVERIFY(!about.findChild<QLabel *>(QStringLiteral("lblIcon"))->pixmap(Qt::ReturnByValue).isNull());

    // The screenshot is taken only once the window is exposed, so it shows the painted dialog.
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    GuiTestEnvironment::screenshot(&about, QStringLiteral("about-summary"));
}

// The name and version come from the application; the product name is fixed.
void AboutTest::summaryFollowsTheApplication()
{
    // Set before About is built and restored right after, so the checks prove the values are read
    // when the dialog is constructed, and later tests see the normal values again.
    QCoreApplication::setOrganizationName(QStringLiteral("Other Maker"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.3.4"));
    QCoreApplication::setApplicationName(QStringLiteral("Renamed"));
    About about;
    QCoreApplication::setOrganizationName(QStringLiteral("VYR Security"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VYR_VERSION));
    QCoreApplication::setApplicationName(QStringLiteral("VYR Recovery"));

    QCOMPARE(about.windowTitle(), QStringLiteral("Renamed - About"));
    QVERIFY(text(about, "lblOrganisation").contains(QStringLiteral("Other Maker")));
    QVERIFY(!text(about, "lblOrganisation").contains(QStringLiteral("VYR Security")));
    QCOMPARE(text(about, "lblVersion"), QStringLiteral("Version 2.3.4"));
    // The product title label does not follow the application name.
    QCOMPARE(text(about, "lblApplicationTitle"), QStringLiteral("VYR Recovery\u2122"));
}

void AboutTest::detailsWrittenAtEveryShow()
{
    // One line each: the application version, then the OpenSSL and Sleuth Kit version strings
    // asked of the linked libraries at run time.
    const QStringList expected = {
        QStringLiteral("Application Version 1.0.165"),
        QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION)),
        QStringLiteral("Sleuthkit ") + QString::fromLatin1(tsk_version_get_str()),
    };
    // What this process links, whatever the build machine had.
    QVERIFY(expected.at(1).startsWith(QStringLiteral("OpenSSL ")));
    QVERIFY(!expected.at(1).contains(QStringLiteral("1.0.2o")));

    About about;
    auto *details = about.findChild<QTextEdit *>(QStringLiteral("textEdit"));
    QVERIFY(details->isReadOnly());
    // Two show and hide rounds: the details must equal the three lines each time, not gain another
    // copy per show.
    for (int opening = 0; opening < 2; ++opening) {
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(details->toPlainText().split(QLatin1Char('\n')), expected);
        about.hide();
    }
    about.show();
    // Switches to the details tab for the screenshot.
    tabs(about)->setCurrentIndex(1);
    GuiTestEnvironment::screenshot(&about, QStringLiteral("about-details"));
}

void AboutTest::disclaimerFollowsAResize_data()
{
    QTest::addColumn<int>("points");
    QTest::newRow("9 pt") << 9;
    QTest::newRow("10 pt") << 10;
    QTest::newRow("12 pt") << 12;
}

// A window manager resizes the box after it was shown: narrower, the
// disclaimer needs more rows and must not run into the title or the version.
void AboutTest::disclaimerFollowsAResize()
{
    QFETCH(int, points);
    // The application font is changed before the dialog is built and restored at the end, so the
    // layout is measured at each point size.
    const QFont previous = QApplication::font();
    QFont font = previous;
    font.setPointSize(points);
    QApplication::setFont(font);

    About about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto *title = about.findChild<QLabel *>(QStringLiteral("lblApplicationTitle"));
    auto *disclaimer = about.findChild<QLabel *>(QStringLiteral("lblOrganisation"));
    auto *version = about.findChild<QLabel *>(QStringLiteral("lblVersion"));
    const int shownWidth = disclaimer->width();

    // Height 0 lets the layout pick the smallest height it allows; the width drops to 3/5, for
    // example from 500 to 300 pixels.
    about.resize(about.width() * 3 / 5, 0);
    // QTRY waits for the layout to follow the resize; the disclaimer must then be tall enough for
    // its wrapped text at the new width and must end above the version label.
    QTRY_VERIFY(disclaimer->width() < shownWidth);
    QTRY_VERIFY(disclaimer->height() >= disclaimer->heightForWidth(disclaimer->width()));
    QTRY_VERIFY2(disclaimer->geometry().bottom() < version->geometry().top(),
             qPrintable(QStringLiteral("%1 pt").arg(points)));
    QVERIFY(title->geometry().bottom() < disclaimer->geometry().top());
    GuiTestEnvironment::screenshot(&about, QStringLiteral("about-narrowed-%1pt").arg(points));

    // Widening by 3/2 brings the width back to 9/10 of the shown width, for example from 300 to
    // 450; the label must still fit and stay above the version.
    about.resize(about.width() * 3 / 2, 0);
    QTRY_VERIFY(disclaimer->height() >= disclaimer->heightForWidth(disclaimer->width()));
    QTRY_VERIFY(disclaimer->geometry().bottom() < version->geometry().top());
    QApplication::setFont(previous);
}

void AboutTest::closeHides()
{
    QWidget owner;
    // Owned by a parent widget and watched by a QPointer, which becomes null if the dialog is
    // deleted.
    auto *about = new About(&owner);
    QPointer<About> alive(about);
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("btnClose")), Qt::LeftButton);
    QVERIFY(!about->isVisible());
    // Delivers pending deleteLater requests, so a dialog that deleted itself on close would be
    // gone before the QPointer check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(alive);

    // Shown again after the close click; Escape must hide it too.
    about->show();
    QVERIFY(about->isVisible());
    QTest::keyClick(about, Qt::Key_Escape);
    QVERIFY(!about->isVisible());
}

void AboutTest::languageChangeRetextsOnlyButtonAndTabs()
{
    About about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // Saved before the translator is installed, to prove that the disclaimer text stays unchanged.
    const QString rights = text(about, "lblOrganisation");

    FakeTranslator german;
    // Translations under the About context, both for the texts that get retranslated and for texts
    // that must keep their English wording, such as the window title and the language label.
    german.add("About", QStringLiteral("Close"), QStringLiteral("Schlie\u00dfen"));
    german.add("About", QStringLiteral("Summary"), QStringLiteral("\u00dcbersicht"));
    german.add("About", QStringLiteral("Details"), QStringLiteral("Einzelheiten"));
    german.add("About", QStringLiteral("About"), QStringLiteral("\u00dcber"));
    german.add("About", QStringLiteral("System Default Language"), QStringLiteral("Systemsprache"));
    QVERIFY(QCoreApplication::installTranslator(&german));

    auto *close = about.findChild<QPushButton *>(QStringLiteral("btnClose"));
    // QTRY waits for the language change to reach the dialog; afterwards the button and both tabs
    // are translated, while the title, language, product, version and disclaimer keep their texts.
    QTRY_COMPARE(close->text(), QStringLiteral("Schlie\u00dfen"));
    QCOMPARE(tabs(about)->tabText(0), QStringLiteral("\u00dcbersicht"));
    QCOMPARE(tabs(about)->tabText(1), QStringLiteral("Einzelheiten"));
    QCOMPARE(about.windowTitle(), QStringLiteral("VYR Recovery - About"));
    QCOMPARE(text(about, "lblLanguage"), QStringLiteral("System Default Language"));
    QCOMPARE(text(about, "lblApplicationTitle"), QStringLiteral("VYR Recovery\u2122"));
    QCOMPARE(text(about, "lblVersion"), QStringLiteral("Version 1.0.165"));
    QCOMPARE(text(about, "lblOrganisation"), rights);
    GuiTestEnvironment::screenshot(&about, QStringLiteral("about-relabelled"));

    // Removed while the translator is still alive on the stack; the button then returns to Close.
    QCoreApplication::removeTranslator(&german);
    QTRY_COMPARE(close->text(), QStringLiteral("Close"));
}

QTEST_MAIN(AboutTest)
#include "abouttest.moc"
