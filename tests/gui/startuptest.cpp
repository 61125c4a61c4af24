// The program's start: command line, language, the first-start agreement and
// the automatic update check, in the window's start-up step and through the
// program itself.

#include "guitestenvironment.h"
#include "loopbackhttpsserver.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "options.h"
#include "settingsstore.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QUuid>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {
// The "system" language of this process is Dutch: set before the
// application object reads the environment.
const bool dutchSystem = [] {
    // LC_ALL overrides every other locale variable, so it is removed; its value moves to LC_CTYPE,
    // unless that is already set, so the character encoding stays as it was while the messages
    // become Dutch.
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty() && qEnvironmentVariableIsEmpty("LC_CTYPE"))
        qputenv("LC_CTYPE", all);
    qunsetenv("LC_ALL");
    qputenv("LC_MESSAGES", "nl_NL.UTF-8");
    qputenv("LANGUAGE", "nl");
    return true;
}();

// Settings key holding the UTC ISO stamp of the last automatic check; while it is absent, the
// check is due.
const QString checkKey = QStringLiteral("checkVersion");

// The title as it reads, without the mark of its Alt letter.
QString menuTitle(MainWindow &window, const char *name)
{
    // Yields an empty string when no such menu exists, so a comparison fails instead of
    // dereferencing null.
    QMenu *menu = window.findChild<QMenu *>(QLatin1String(name));
    return menu ? menu->title().remove(QLatin1Char('&')) : QString();
}

// Answers the agreement dialog once it shows: accept ticks the box and
// presses Next, otherwise the dialog is closed through its title bar.
void answerAgreement(bool accept, bool *shown)
{
    // A failing QVERIFY inside the callback returns only from the callback; the test then fails on
    // the "shown" flag or on what initialize returns.
    ModalAnswer::whenShown([accept, shown](QWidget *modal) {
        auto *dialog = qobject_cast<QDialog *>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QStringLiteral("Eula"));
        *shown = true;
        GuiTestEnvironment::screenshot(dialog, QStringLiteral("eula"));
        if (accept) {
            auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("checkBox"));
            QVERIFY(box);
            // Clicks near the left edge, where the box sits in a left-to-right layout; Next is
            // expected to be enabled only once it is ticked.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
            auto *next = dialog->findChild<QPushButton *>(QStringLiteral("btnNext"));
            QVERIFY(next && next->isEnabled());
            QTest::mouseClick(next, Qt::LeftButton);
        } else {
            dialog->close();
        }
    });
}

void answerMessageBox(QString *text)
{
    ModalAnswer::whenShown([text](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        *text = box->text();
        // Pressing OK closes the box, so the modal loop that opened it returns and the test goes
        // on.
        box->button(QMessageBox::Ok)->click();
    });
}
} // namespace

class StartupTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void languageOption_data();
    void languageOption();
    void storedLanguage();
    void systemLanguage();
    void layoutDirection_data();
    void layoutDirection();
    void changeToSystemLanguage();
    void pagesInTheStartLanguage();
    void qtDialogsFollowTheLanguage();

    void rejectedAgreementAsksAgain();
    void automaticCheck_data();
    void automaticCheck();
    void automaticCheckSendsEnglish();

    void programOptions_data();
    void programOptions();
    void informationWithoutDisplay_data();
    void informationWithoutDisplay();
    void programEndsAtRejectedAgreement();
    void programKeepsTheGeneralKeys();

private:
    // The window is built without a parent. initialize is a separate call, so a test can look at
    // the window as the constructor left it.
    std::unique_ptr<MainWindow> makeWindow();

    std::unique_ptr<GuiTestEnvironment> env;
    // Holds the server's certificate. It is declared before the server, so the server is destroyed
    // first.
    QTemporaryDir certificateFolder;
    std::unique_ptr<LoopbackHttpsServer> server;
};

void StartupTest::initTestCase()
{
    // Confirms that the environment was set up before main, and so before QApplication read it.
    QVERIFY(dutchSystem);
    env.reset(new GuiTestEnvironment);
    QVERIFY(env->isValid());
    // The update endpoint is a server of the test's own, on loopback.
    server.reset(new LoopbackHttpsServer);
    // Every request gets 404. The tests only count requests and read their request lines; a manual
    // check answered this way reports that this is the latest version.
    server->setHandler([](const QByteArray &) { return LoopbackHttpsServer::Answer{404, QByteArray(), false}; });
    QVERIFY(server->startAsMaker(certificateFolder.path()));
}

void StartupTest::init()
{
    // The default reset leaves the agreement accepted, so most tests see no agreement dialog. The
    // endpoint is written again after each reset, so every check goes to the loopback server.
    env->resetSettings();
    QSettings().setValue(QStringLiteral("update/endpoint"), server->url(QStringLiteral("/cfu_recovery.php")));
}

void StartupTest::cleanup()
{
    // layoutDirection changes the application's direction; it is restored so the next test starts
    // left to right.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

std::unique_ptr<MainWindow> StartupTest::makeWindow()
{
    return std::make_unique<MainWindow>(nullptr);
}

void StartupTest::languageOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("long") << QStringList{QStringLiteral("vyrrecovery"), QStringLiteral("--lang"), QStringLiteral("fr")};
    QTest::newRow("short") << QStringList{QStringLiteral("vyrrecovery"), QStringLiteral("-l"), QStringLiteral("fr")};
    QTest::newRow("attached") << QStringList{QStringLiteral("vyrrecovery"), QStringLiteral("--lang=fr")};
}

void StartupTest::languageOption()
{
    QFETCH(QStringList, arguments);
    // The stored German must lose to the option.
    QSettings().setValue(QStringLiteral("general/language"), QStringLiteral("de_DE"));
    auto window = makeWindow();
    // Before initialize, the menus still show the source texts.
    QTRY_COMPARE(menuTitle(*window, "menuFile"), QStringLiteral("File"));
    QVERIFY(window->initialize(arguments));
    QTRY_COMPARE(menuTitle(*window, "menuFile"), QStringLiteral("Fichier"));
    // The window title is not translated.
    QCOMPARE(window->windowTitle(), QStringLiteral("VYR Recovery"));
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

void StartupTest::storedLanguage()
{
    QSettings().setValue(QStringLiteral("general/language"), QStringLiteral("de_DE"));
    auto window = makeWindow();
    QVERIFY(window->initialize({QStringLiteral("vyrrecovery")}));
    QTRY_COMPARE(menuTitle(*window, "menuFile"), QStringLiteral("Datei"));
    QTRY_COMPARE(menuTitle(*window, "menuHelp"), QStringLiteral("Hilfe"));
}

void StartupTest::systemLanguage()
{
    // Holds only because of the environment set at namespace scope.
    QCOMPARE(QLocale::system().name(), QStringLiteral("nl_NL"));
    auto window = makeWindow();
    QVERIFY(window->initialize({QStringLiteral("vyrrecovery")}));
    QTRY_COMPARE(menuTitle(*window, "menuFile"), QStringLiteral("Bestand"));
}

void StartupTest::layoutDirection_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("ar_EG") << "ar_EG" << true;
    QTest::newRow("ar") << "ar" << true;
    // Only the exact lower-case codes give right to left; "AR" and "Arabic" don't.
    QTest::newRow("AR") << "AR" << false;
    QTest::newRow("Arabic") << "Arabic" << false;
    QTest::newRow("fr") << "fr" << false;
    // An empty value leaves the Dutch system language, which is left to right.
    QTest::newRow("system") << "" << false;
}

void StartupTest::layoutDirection()
{
    QFETCH(QString, language);
    QFETCH(bool, rightToLeft);
    auto window = makeWindow();
    // Starts from the opposite direction, so a pass shows that initialize sets the direction
    // rather than leaving it as it was.
    QGuiApplication::setLayoutDirection(rightToLeft ? Qt::LeftToRight : Qt::RightToLeft);
    QVERIFY(window->initialize({QStringLiteral("vyrrecovery"), QStringLiteral("--lang"), language}));
    QCOMPARE(QGuiApplication::layoutDirection(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    QCOMPARE(window->layoutDirection(), QGuiApplication::layoutDirection());
    if (language == QLatin1String("ar_EG")) {
        window->show();
        GuiTestEnvironment::screenshot(window.get(), QStringLiteral("mainwindow-rtl"));
    }
}

void StartupTest::changeToSystemLanguage()
{
    auto window = makeWindow();
    QVERIFY(window->initialize({QStringLiteral("vyrrecovery"), QStringLiteral("--lang"), QStringLiteral("de")}));
    QTRY_COMPARE(menuTitle(*window, "menuFile"), QStringLiteral("Datei"));
    // What the options dialog sends for "System Language".
    QVERIFY(QMetaObject::invokeMethod(window.get(), "onLanguageChanged", Q_ARG(QString, QString())));
    QTRY_COMPARE(menuTitle(*window, "menuFile"), QStringLiteral("Bestand"));
    // The message is compared with its translation. The next lines check that the message really
    // came out in Dutch and that the inner "System Default" was translated too.
    QCOMPARE(window->statusBar()->currentMessage(),
             QCoreApplication::translate("MainWindow", "Language changed to %1")
                 .arg(QCoreApplication::translate("MainWindow", "System Default")));
    QVERIFY(window->statusBar()->currentMessage().startsWith(QStringLiteral("Taal gewijzigd")));
    QVERIFY(!window->statusBar()->currentMessage().contains(QStringLiteral("System Default")));

    QVERIFY(QMetaObject::invokeMethod(window.get(), "onLanguageChanged", Q_ARG(QString, QStringLiteral("fr_FR"))));
    QTRY_COMPARE(menuTitle(*window, "menuFile"), QStringLiteral("Fichier"));
    QVERIFY(window->statusBar()->currentMessage().endsWith(QStringLiteral("français")));
    // A language without a catalogue keeps the source texts.
    QVERIFY(QMetaObject::invokeMethod(window.get(), "onLanguageChanged", Q_ARG(QString, QStringLiteral("en_US"))));
    QTRY_COMPARE(menuTitle(*window, "menuFile"), QStringLiteral("File"));
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Language changed to American English"));
}

void StartupTest::rejectedAgreementAsksAgain()
{
    // Passing false leaves the agreement unanswered. The reset also clears the endpoint, so it is
    // written again.
    env->resetSettings(false);
    QSettings().setValue(QStringLiteral("update/endpoint"), server->url(QStringLiteral("/cfu_recovery.php")));
    // The server lives for the whole run, so requests are counted relative to this moment.
    const int before = server->requests().size();
    {
        auto window = makeWindow();
        bool shown = false;
        answerAgreement(false, &shown);
        // A refused agreement makes initialize return false and leaves the window hidden.
        QVERIFY(!window->initialize({QStringLiteral("vyrrecovery")}));
        QVERIFY(shown);
        QVERIFY(!window->isVisible());
    }
    QSettings settings;
    QVERIFY(!settings.contains(QStringLiteral("eulaAccepted")));
    // Nothing is written before acceptance, and no check date either, so the check cannot have
    // run.
    QVERIFY(!settings.contains(checkKey));

    auto window = makeWindow();
    bool shown = false;
    answerAgreement(true, &shown);
    QVERIFY(window->initialize({QStringLiteral("vyrrecovery")}));
    QVERIFY(shown);
    QCOMPARE(settings.value(QStringLiteral("eulaAccepted")).toBool(), true);
    // First start: no check date yet, so the check runs and stores one.
    QVERIFY(settings.contains(checkKey));
    // The request goes out asynchronously, hence the retrying compare.
    QTRY_COMPARE(server->requests().size(), before + 1);
}

void StartupTest::pagesInTheStartLanguage()
{
    // Pages and dialogs that take their texts once, when built, are built
    // in the language of the start.
    QSettings().setValue(QStringLiteral("general/language"), QStringLiteral("fr_FR"));
    auto window = makeWindow();
    // The label already reads French before initialize, so the constructor built this page in the
    // stored language; initialize must not rebuild it.
    auto *location = window->findChild<QLabel *>(QStringLiteral("lbFileLocation"));
    QVERIFY(location);
    QCOMPARE(location->text(), QStringLiteral("Où sont vos fichiers ?"));
    QVERIFY(window->initialize({QStringLiteral("vyrrecovery")}));
    QCOMPARE(location->text(), QStringLiteral("Où sont vos fichiers ?"));
    window->show();
    QTRY_COMPARE(menuTitle(*window, "menuFile"), QStringLiteral("Fichier"));
    GuiTestEnvironment::screenshot(window.get(), QStringLiteral("mainwindow-selection-fr"));
}

// Qt's own dialogs speak the chosen language: from the start, after a
// change in the options dialog, and in English again after going back.
void StartupTest::qtDialogsFollowTheLanguage()
{
    auto window = makeWindow();
    QVERIFY(window->initialize({QStringLiteral("vyrrecovery"), QStringLiteral("-l"), QStringLiteral("fr")}));
    // Each call builds a fresh box, so its texts come from the translators installed at that
    // moment.
    auto cancelText = [] {
        QMessageBox box(QMessageBox::Question, QString(), QStringLiteral("?"), QMessageBox::Yes | QMessageBox::Cancel);
        return box.button(QMessageBox::Cancel)->text();
    };
    auto lookInText = [] {
        QFileDialog dialog;
        // The non-native dialog has Qt's own widgets, so its label can be found by name.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::Directory);
        auto *label = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
        return label ? label->text() : QString();
    };
    QCOMPARE(cancelText(), QStringLiteral("Annuler"));
    QCOMPARE(lookInText(), QStringLiteral("Voir dans :"));

    auto *options = window->findChild<Options *>();
    QVERIFY(options);
    options->show();
    QVERIFY(QTest::qWaitForWindowExposed(options));
    auto *combo = options->findChild<QComboBox *>(QStringLiteral("cbLanguage"));
    QVERIFY(combo);
    auto choose = [combo](const QString &code) {
        // index > 0 rejects both a missing code, which gives -1, and the first entry.
        const int index = combo->findData(code, Qt::UserRole);
        QVERIFY2(index > 0, qPrintable(code));
        // The popup and the Return key select the entry as a user would, so the combo's activation
        // signals fire and the options dialog reports the change.
        combo->showPopup();
        combo->view()->setCurrentIndex(combo->model()->index(index, 0));
        QTest::keyClick(combo->view(), Qt::Key_Return);
    };
    choose(QStringLiteral("de_DE"));
    // Generous timeout, as the switch reloads every translation before the menus change.
    QTRY_COMPARE_WITH_TIMEOUT(menuTitle(*window, "menuFile"), QStringLiteral("Datei"), 30000);
    QCOMPARE(cancelText(), QStringLiteral("Abbrechen"));

    choose(QStringLiteral("en_US"));
    QTRY_COMPARE_WITH_TIMEOUT(menuTitle(*window, "menuFile"), QStringLiteral("File"), 30000);
    QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    QCOMPARE(lookInText(), QStringLiteral("Look in:"));
    options->hide();
}

void StartupTest::automaticCheck_data()
{
    // The program compares against the real clock, so these stamps are built from it too.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("runs");
    QTest::newRow("8 days back") << now.addDays(-8).toString(Qt::ISODate) << true;
    QTest::newRow("7 days back") << now.addDays(-7).toString(Qt::ISODate) << false;
    QTest::newRow("unparsable") << QStringLiteral("not a date") << false;
    QTest::newRow("future") << now.addDays(30).toString(Qt::ISODate) << false;
}

void StartupTest::automaticCheck()
{
    QFETCH(QString, stored);
    QFETCH(bool, runs);
    QSettings settings;
    settings.setValue(checkKey, stored);
    const int before = server->requests().size();
    auto window = makeWindow();
    QVERIFY(window->initialize({QStringLiteral("vyrrecovery")}));
    if (runs) {
        // After a run, the stamp has been rewritten in UTC and lies within a minute of now.
        const QDateTime written = QDateTime::fromString(settings.value(checkKey).toString(), Qt::ISODate);
        QVERIFY(written.isValid());
        QVERIFY(qAbs(written.secsTo(QDateTime::currentDateTimeUtc())) < 60);
        QCOMPARE(written.timeSpec(), Qt::UTC);
        QTRY_COMPARE(server->requests().size(), before + 1);
        // A silent check that finds no newer version shows nothing.
        QVERIFY(!QApplication::activeModalWidget());
    } else {
        QCOMPARE(settings.value(checkKey).toString(), stored);
        // A manual check goes out; had the automatic one run, it would have
        // gone out before it.
        QString text;
        answerMessageBox(&text);
        // Exactly one request in total after this manual check proves that the automatic check
        // sent nothing.
        window->findChild<QAction *>(QStringLiteral("actionCheckForUpdate"))->trigger();
        QTRY_COMPARE(text, QCoreApplication::translate("MainWindow", "This is the latest version of this product."));
        QCOMPARE(server->requests().size(), before + 1);
    }
}

void StartupTest::automaticCheckSendsEnglish()
{
    QSettings().remove(checkKey);
    const int before = server->requests().size();
    auto window = makeWindow();
    QVERIFY(window->initialize({QStringLiteral("vyrrecovery"), QStringLiteral("-l"), QStringLiteral("fr")}));
    QTRY_COMPARE(server->requests().size(), before + 1);
    // The request always asks for English, even when the window runs in French.
    QCOMPARE(server->requests().last(), QByteArray("GET /cfu_recovery.php?lang=en_US&os=linux&ver=1.0.165 HTTP/1.1"));
}

void StartupTest::programOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::newRow("version") << QStringList{QStringLiteral("--version")} << 0 << "VYR Recovery 1.0.165";
    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0 << "Recovery - file recovery system";
    QTest::newRow("help lists the language") << QStringList{QStringLiteral("-h")} << 0 << "-l, --lang <lang>";
    // An unknown option exits with 1 and names the option in the output.
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--frobnicate")} << 1 << "frobnicate";
}

namespace {
// Whether the process has a handler for SIGTERM (its SigCgt mask).
bool catchesTerminate(qint64 pid)
{
    // Linux lists the caught signals in /proc/<pid>/status as a hex mask; signal n is bit n-1.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    }
    return false;
}

// What a run of the program left in the user's Documents folder.
QStringList leftInDocuments(const QString &home)
{
    QStringList left;
    // Hidden entries are included, so a leftover marker or lock file is found too.
    QDirIterator it(home + QStringLiteral("/Documents"), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The store's root may stay, empty.
        if (path != home + QStringLiteral("/Documents/VYR Recovery"))
            left << path;
    }
    left.sort();
    return left;
}

QProcessEnvironment programEnvironment(const QString &home)
{
    // With its own HOME and XDG_CONFIG_HOME, the program writes its settings and Documents under
    // the temporary folder; offscreen needs no display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// Starts the program without arguments in its own home; true once it handles
// SIGTERM, which the first event loop that runs takes.
bool startUntilItHandlesTerminate(QProcess &program, const QString &home)
{
    program.setProcessEnvironment(programEnvironment(home));
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(VYR_APP_PATH), QStringList());
    // Waiting for the handler means SIGTERM is taken by the program's own handling rather than
    // ending it at once. A process that ends before then fails the wait after 30 seconds.
    return program.waitForStarted() && QTest::qWaitFor([&] { return catchesTerminate(program.processId()); }, 30000);
}
} // namespace

void StartupTest::programOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QTemporaryDir home;
    QProcess program;
    program.setProcessEnvironment(programEnvironment(home.path()));
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(VYR_APP_PATH), arguments);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    // Merged channels, so the text may come on either stream.
    QVERIFY2(program.readAll().contains(output.toUtf8()), qPrintable(output));
    // No launch folder, lock or help folder outlives the run.
    QCOMPARE(leftInDocuments(home.path()), QStringList());
}

void StartupTest::informationWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("platform");
    const QStringList version{QStringLiteral("VYR Recovery 1.0.165")};
    const QStringList help{QStringLiteral("Recovery - file recovery system"), QStringLiteral("-h, --help"),
                           QStringLiteral("-v, --version"), QStringLiteral("-l, --lang <lang>"),
                           QStringLiteral("Select language <lang>")};
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << version << QString();
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << version << QString();
    QTest::newRow("after a language") << QStringList{QStringLiteral("--lang"), QStringLiteral("fr"),
                                                     QStringLiteral("--version")} << version << QString();
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << help << QString();
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << help << QString();
    QTest::newRow("--help-all") << QStringList{QStringLiteral("--help-all")} << help << QString();
    // Where there is a display, as on a desktop, they still write nothing.
    QTest::newRow("--version, offscreen") << QStringList{QStringLiteral("--version")} << version
                                          << QStringLiteral("offscreen");
    QTest::newRow("--help, offscreen") << QStringList{QStringLiteral("--help")} << help << QStringLiteral("offscreen");
}

// As a build machine runs them (help2man, a package's checks): no window
// system, an empty home, and nothing may be left in it.
void StartupTest::informationWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, lines);
    QFETCH(QString, platform);
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing every display variable leaves no window system unless a row asks for one.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.insert(QStringLiteral("HOME"), home.path());
    // Every XDG folder points inside the temporary home, so anything the program writes lands
    // where the final check looks.
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                             "XDG_RUNTIME_DIR"})
        environment.insert(QLatin1String(name), home.path() + QLatin1Char('/') + QLatin1String(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VYR_APP_PATH), arguments);
    QVERIFY(program.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // On failure, the program's error output is shown.
    QVERIFY2(program.exitCode() == 0, qPrintable(errors));
    const QString output = QString::fromLocal8Bit(program.readAllStandardOutput());
    for (const QString &line : lines)
        QVERIFY2(output.contains(line), qPrintable(output));
    QStringList left;
    // System entries are included, so sockets and pipes count as leftovers too.
    QDirIterator it(home.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        left << it.next();
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
}

void StartupTest::programEndsAtRejectedAgreement()
{
    // Asked to end while the agreement waits: the agreement is not accepted,
    // the program ends with 0, and the next start asks again.
    QTemporaryDir home;
    // The config folder comes from programEnvironment's XDG_CONFIG_HOME.
    const QString settingsFile = home.path() + QStringLiteral("/config/VYR Security/VYR Recovery.conf");
    // The second start proves that the first left no acceptance behind, so the agreement is asked
    // again.
    for (int start = 0; start < 2; ++start) {
        // The agreement's event loop is the first to run.
        QProcess program;
        QVERIFY(startUntilItHandlesTerminate(program, home.path()));
        ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QSettings settings(settingsFile, QSettings::IniFormat);
        QVERIFY(!settings.contains(QStringLiteral("eulaAccepted")));
        QVERIFY(!settings.contains(checkKey));
        QCOMPARE(leftInDocuments(home.path()), QStringList());
    }
}

void StartupTest::programKeepsTheGeneralKeys()
{
    // A store as Qt's own format left it: the "general" group spelt
    // "[%General]". The program reads it, keeps the user's choices and writes
    // them back under their own names.
    QTemporaryDir home;
    const QString settingsFile = home.path() + QStringLiteral("/config/VYR Security/VYR Recovery.conf");
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile).path()));
    {
        QFile file(settingsFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file holds both the "[%General]" section with the user's choices and a plain
        // "[General]" one. Its fresh check date keeps the automatic check from running.
        file.write("[%General]\nextractFullPath=false\nlanguage=de_DE\n\n[General]\neulaAccepted=true\ncheckVersion="
                   + QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8() + "\n");
    }
    // Photos a user exported into the store's root with their full path.
    const QString exported = home.path() + QStringLiteral("/Documents/VYR Recovery/")
                             + QUuid::createUuid().toString() + QStringLiteral("/DCIM/IMG_0001.JPG");
    QVERIFY(QDir().mkpath(QFileInfo(exported).path()));
    {
        QFile photo(exported);
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.write("a photo");
    }
    for (int start = 0; start < 2; ++start) {
        QProcess program;
        QVERIFY(startUntilItHandlesTerminate(program, home.path()));
        // The defaults step has run once the main window is up.
        QTRY_VERIFY_WITH_TIMEOUT(QSettings(settingsFile, SettingsStore::format()).contains("filter/photo"), 60000);
        ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 0);

        QSettings settings(settingsFile, SettingsStore::format());
        QCOMPARE(settings.value(QStringLiteral("general/extractFullPath")).toString(), QStringLiteral("false"));
        QCOMPARE(settings.value(QStringLiteral("general/language")).toString(), QStringLiteral("de_DE"));
        QVERIFY(settings.value(QStringLiteral("eulaAccepted")).toBool());
        // The default photo filter was written alongside the user's own keys.
        QVERIFY(settings.value(QStringLiteral("filter/photo")).toString().startsWith(QLatin1String("|JPG|BMP")));
        QFile file(settingsFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // The old section name must not be written back.
        QVERIFY2(!text.contains("[%General]"), text.constData());
        // Neither the start's clean-up nor the end's took the user's photos;
        // the store's marker stays beside them, as the root is not empty.
        const QString folder = QFileInfo(exported).path();
        const QString marker = home.path() + QStringLiteral("/Documents/VYR Recovery/.vyr-recovery-store");
        // leftInDocuments sorts its result, so the list is given in sorted order: marker, UUID
        // folder, DCIM and photo.
        QCOMPARE(leftInDocuments(home.path()),
                 QStringList({marker, QFileInfo(folder).path(), folder, exported}));
    }
}

QTEST_MAIN(StartupTest)
#include "startuptest.moc"
