/*
 * Lists the mounted volumes that sit on a USB device and maps each device's USB serial to the
 * volume's mount point and its device path. A platform object supplies the volumes and each disk's
 * parent identifier. refresh() keeps only volumes with a root, a device path and a disk number,
 * and whose identifier yields a serial. deviceChanged() rescans and emits the serials that
 * appeared and vanished, then driveChanged.
 */
#include "usb.h"

#include <QStringList>

namespace {
USB *currentEnumerator = nullptr;
} // namespace

USB::USB(QObject *parent, std::unique_ptr<UsbPlatform> platform)
    : QObject(parent)
    , platform(platform ? std::move(platform) : UsbPlatform::create())
{
    // The newest enumerator becomes current even when another exists; the destructor clears the
    // pointer only while it still points here.
    currentEnumerator = this;
    refresh();
}

USB::~USB()
{
    mountPoints.clear();
    devicePaths.clear();
    if (currentEnumerator == this)
        currentEnumerator = nullptr;
}

// Without an enumerator, a temporary one becomes the current one while the
// question is answered and clears the pointer again when it goes.
QHash<QString, QString> USB::drives()
{
    if (!currentEnumerator) {
        // The temporary's constructor makes it current and scans, so the recursive call answers
        // from its map; its destructor resets the pointer as the call returns.
        USB temporary;
        return drives();
    }
    return currentEnumerator->mountPoints;
}

bool USB::contains(const QString &serial)
{
    if (!currentEnumerator) {
        USB temporary;
        return contains(serial);
    }
    return currentEnumerator->mountPoints.contains(serial);
}

QString USB::devicePath(const QString &serial)
{
    if (!currentEnumerator) {
        USB temporary;
        return devicePath(serial);
    }
    if (!contains(serial))
        return QString();
    return currentEnumerator->devicePaths.value(serial);
}

USB *USB::instance()
{
    return currentEnumerator;
}

void USB::refresh()
{
    mountPoints.clear();
    devicePaths.clear();
    const QVector<UsbPlatform::Volume> volumes = platform->volumes();
    for (const UsbPlatform::Volume &volume : volumes) {
        QString serial;
        QString mountPoint;
        QString path;
        if (!testDrive(*platform, volume, &serial, &mountPoint, &path))
            continue;
        // Two volumes with one serial keep only the later one in both maps.
        mountPoints.insert(serial, mountPoint);
        devicePaths.insert(serial, path);
    }
}

void USB::deviceChanged()
{
    // A serial still present with a new mount point emits neither driveAdded nor driveRemoved,
    // only driveChanged.
    const QHash<QString, QString> old = mountPoints;
    refresh();
    for (auto it = mountPoints.constBegin(); it != mountPoints.constEnd(); ++it) {
        if (!old.contains(it.key()))
            emit driveAdded(it.key(), it.value());
    }
    for (auto it = old.constBegin(); it != old.constEnd(); ++it) {
        if (!mountPoints.contains(it.key()))
            emit driveRemoved(it.key(), it.value());
    }
    emit driveChanged();
}

bool USB::testDrive(UsbPlatform &platform, const UsbPlatform::Volume &volume, QString *serial,
                    QString *mountPoint, QString *devicePath)
{
    if (volume.root.isEmpty() || volume.devicePath.isEmpty() || volume.diskNumber == -1)
        return false;
    *mountPoint = volume.root;
    *devicePath = volume.devicePath;
    return usbSerialForDeviceNumber(platform, volume.diskNumber, serial);
}

bool USB::usbSerialForDeviceNumber(UsbPlatform &platform, qint64 deviceNumber, QString *serial)
{
    return serialFromIdentifier(platform.parentIdentifier(deviceNumber), serial);
}

bool USB::serialFromIdentifier(const QString &identifier, QString *serial)
{
    if (identifier.isEmpty())
        return false;
    // "USB\VID_12&PID_34\SN9" splits into "USB", "VID_12&PID_34", "SN9"; the middle part splits
    // into two at '&', so the serial is "SN9".
    const QStringList parts = identifier.split(QLatin1Char('\\'), Qt::KeepEmptyParts);
    if (parts.size() < 2)
        return false;
    if (parts.first() != QLatin1String("USB"))
        return false;
    const QString last = parts.last();
    // With only two parts the last is the VID&PID part itself, which this rejects.
    if (last.contains(QLatin1Char('&')))
        return false;
    if (parts.at(1).split(QLatin1Char('&'), Qt::KeepEmptyParts).size() < 2)
        return false;
    *serial = last;
    return true;
}
