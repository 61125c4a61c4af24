#ifndef UDEVPLATFORM_H
#define UDEVPLATFORM_H

#include "usbplatform.h"

#include <QString>
#include <QStringList>

// Volumes of USB mass-storage devices as udev sees them: partitions, and whole
// disks without a partition table, of a block device with a USB device above it.
class UdevPlatform : public UsbPlatform
{
public:
    // What decides whether one block device is a volume of its own.
    struct BlockAttributes
    {
        QString kernelName;     // sdb1
        QString deviceType;     // "disk" or "partition"
        int major = 0;
        qint64 sizeSectors = 0;
        bool hasUsbDevice = false;
        bool isOptical = false;
        bool hasPartitionTable = false; // as udev's probe reports it
        bool hasPartitions = false;     // partitions of this disk were found
    };

    QVector<Volume> volumes() override;
    QString parentIdentifier(qint64 diskNumber) override;
    DeviceWatcher *createWatcher(QObject *parent) override;
    QVector<Mount> mounts() override;
    qint64 fileSystemNumber(const QString &path) override;
    FileIdentity fileIdentity(const QString &path) override;
    qint64 blockDeviceNumber(const QString &path) override;

    static bool countsAsVolume(const BlockAttributes &block);
    // USB\VID_<vendor>&PID_<product>\<serial>; empty without a serial.
    static QString usbIdentifier(const QString &vendor, const QString &product,
                                 const QString &serial);
    // The mount folder with a closing "/", or /dev/<kernel name>/ when not mounted.
    static QString rootFor(const QString &mountPoint, const QString &kernelName);
};

#endif // UDEVPLATFORM_H
