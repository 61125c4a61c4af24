/*
 * Prepares a process for tests of the screens: HOME points at a temporary folder, QStandardPaths
 * runs in test mode, and every settings format writes below <root>/settings. The constructor then
 * clears the settings, sets style and font only when a QApplication exists, and loads the
 * resources. documents() and settingsFile() ask Qt after this setup, so they follow the redirected
 * paths.
 */
#include "guitestenvironment.h"

#include "guiresources.h"
#include "settingsstore.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFont>
#include <QPixmap>
#include <QSettings>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QWidget>

GuiTestEnvironment::GuiTestEnvironment(bool startupKeys)
{
    // In test mode the standard folders follow HOME: the configuration goes
    // to <root>/.qttest, Documents to <root>/Documents.
    qputenv("HOME", root.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    const QString settings = root.filePath(QStringLiteral("settings"));
    // Native and INI are both redirected, so a QSettings made in either format lands in the same
    // folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
    // The program's own format, as main makes it the default.
    QSettings::setPath(SettingsStore::format(), QSettings::UserScope, settings);
    // Made the default before resetSettings, whose default QSettings then uses this format.
    SettingsStore::useAsDefaultFormat();
    QDir().mkpath(documents());
    // Set before resetSettings, since a default QSettings chooses its file from the organization
    // and application names.
    QCoreApplication::setOrganizationName(QStringLiteral("VYR Security"));
    QCoreApplication::setApplicationName(QStringLiteral("VYR Recovery"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VYR_VERSION));
    resetSettings(startupKeys);

    // A test with only a QCoreApplication skips style and font.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        font.setStyleHint(QFont::SansSerif, QFont::PreferDefault);
        QApplication::setFont(font);
    }
    GuiResources::init();
}

GuiTestEnvironment::~GuiTestEnvironment() = default;

QString GuiTestEnvironment::documents() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString GuiTestEnvironment::settingsFile() const
{
    // A default QSettings, so this is the file that the program's default settings use.
    return QSettings().fileName();
}

void GuiTestEnvironment::resetSettings(bool startupKeys)
{
    QSettings settings;
    settings.clear();
    if (startupKeys) {
        settings.setValue(QStringLiteral("eulaAccepted"), true);
        // The current UTC time in ISO form, so the stored check looks recent.
        settings.setValue(QStringLiteral("checkVersion"),
                          QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    }
    // Writes the file now, so whatever reads it next sees the change.
    settings.sync();
}

bool GuiTestEnvironment::screenshot(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("VYR_SCREENSHOT_DIR");
    // With the variable unset or a null widget, nothing is saved and false is returned.
    if (dir.isEmpty() || !widget)
        return false;
    QDir().mkpath(dir);
    return widget->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}
