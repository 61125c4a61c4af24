/*
 * Sets up a test's surroundings: QStandardPaths test mode, optionally a settings file inside the
 * temporary folder, the model's Documents locator and a fake USB table. The folder the locator
 * returns sits in a file-level static, so documents() and setDocuments() act on the same value the
 * model reads. tearDown() undoes the installs once, whether a test calls it or the destructor
 * does.
 */
#include "recoverysandbox.h"

#include "recoverymodel.h"

#include <QSettings>
#include <QStandardPaths>

namespace {
// The model asks through a plain function, so the folder lives here.
QString documentsFolder;
// The model holds only this function pointer, so a later setDocuments() shows up on the model's
// next lookup.
QString locateDocuments() { return documentsFolder; }
} // namespace

RecoverySandbox::RecoverySandbox(Settings settings)
    : table(std::make_shared<FakeUsbPlatform::Table>())
{
    QStandardPaths::setTestModeEnabled(true);
    if (settings == OwnSettings)
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root.filePath(QStringLiteral("settings")));
    documentsFolder = root.filePath(QStringLiteral("Documents"));
    RecoveryModel::setDocumentsLocator(&locateDocuments);
    FakeUsbPlatform::install(table);
    installed = true;
}

RecoverySandbox::~RecoverySandbox()
{
    tearDown();
}

QString RecoverySandbox::documents()
{
    return documentsFolder;
}

void RecoverySandbox::setDocuments(const QString &folder)
{
    documentsFolder = folder;
}

void RecoverySandbox::addStick(const QString &mountRoot, const QString &devicePath, const QString &serial)
{
    // Disk numbers run from 1 by count: with two sticks already added, the next gets disk 3.
    const qint64 disk = table->volumes.size() + 1;
    table->volumes.append({mountRoot, devicePath, disk});
    // The identifier is a fixed USB vendor and product prefix followed by the serial.
    table->identifiers.insert(disk, QStringLiteral("USB\\VID_0781&PID_5567\\") + serial);
}

void RecoverySandbox::tearDown()
{
    // Guards against a second uninstall when tearDown() was called before the destructor.
    if (!installed)
        return;
    installed = false;
    FakeUsbPlatform::uninstall();
    RecoveryModel::setDocumentsLocator(nullptr);
}
