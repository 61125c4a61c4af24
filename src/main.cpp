#include "guiresources.h"
#include "mainwindow.h"
#include "settingsstore.h"
#include "shutdownsignals.h"
#include "windowplacement.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char **argv)
{
    // Before the application object: it also names the settings store.
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QCoreApplication::setOrganizationName(QStringLiteral("VYR Security"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("vyr-security.com"));
    QCoreApplication::setApplicationName(QStringLiteral("VYR Recovery"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.165"));
    SettingsStore::useAsDefaultFormat();

    auto *app = new QApplication(argc, argv);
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
