#include "guiresources.h"
#include "mainwindow.h"
#include "settingsstore.h"
#include "shutdownsignals.h"
#include "startuplanguage.h"
#include "windowplacement.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>

namespace {
void describeCommandLine(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral("Recovery - file recovery system"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(StartupLanguage::option());
}

// --help and --version are answered before the window system, the settings
// or the working store are touched: they need no display and write nothing.
// Options are taken as spelt out here (Qt's own -reverse is no -v); a command
// line with anything unknown, such as Qt's window-system options that only the
// QApplication takes out, goes to the start-up step as before.
void answerHelpOrVersion(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser probe;
    probe.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    describeCommandLine(probe);
    if (!probe.parse(arguments))
        return;
    if (!probe.isSet(QStringLiteral("help")) && !probe.isSet(QStringLiteral("help-all"))
        && !probe.isSet(QStringLiteral("version")))
        return;
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    describeCommandLine(parser);
    // Prints and ends the process.
    parser.process(app);
}
} // namespace

int main(int argc, char **argv)
{
    // Before the application object: it also names the settings store.
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QCoreApplication::setOrganizationName(QStringLiteral("VYR Security"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("vyr-security.com"));
    QCoreApplication::setApplicationName(QStringLiteral("VYR Recovery"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.165"));
    answerHelpOrVersion(argc, argv);
    SettingsStore::useAsDefaultFormat();

    auto *app = new QApplication(argc, argv);
    // The desktop entry's name, which Wayland compositors match windows by.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.vyr_security.VYRRecovery"));
    // A logout or a kill ends the event loop, so that the normal shutdown
    // stops the scans and deletes the working store.
    ShutdownSignals::install();
    GuiResources::init();
    auto *window = new MainWindow(nullptr);
    if (!window->initialize()) {
        delete window;
        delete app;
        return 0;
    }

    window->adjustSize();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    WindowPlacement::place(window, WindowPlacement::centred(screen.size(), window->size()));
    window->show();
    // Shown, its pages are laid out as they look: fitted once more, and
    // again by its frame once the window manager has put one around it.
    WindowPlacement::place(window, window->frameGeometry().topLeft());
    WindowPlacement::placeWhenFramed(window, WindowPlacement::Framed::Centred);
    const int code = app->exec();
    delete window;
    delete app;
    return code;
}
