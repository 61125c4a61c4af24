/*
 * Lists the USB-attached block devices that can serve as volumes, and answers the platform's
 * questions about devices, mounts and files through udev and stat. volumes describes every block
 * device and notes which disks have partitions. It then sorts the devices by kernel name and keeps
 * those countsAsVolume accepts, each with its first mount point or a /dev path. parentIdentifier
 * climbs from a disk's device number to its USB device to build an identifier. The stat helpers
 * return -1 or an empty identity when a path can't be examined.
 */
#include "udevplatform.h"

#include "devicemonitor.h"
#include "mounttable.h"
#include "udevptr.h"

#include <QFile>
#include <QSet>

#include <algorithm>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {
// Fixed block majors of RAM disks, loop devices and SCSI optical drives.
constexpr int RamMajor = 1;
constexpr int LoopMajor = 7;
constexpr int OpticalMajor = 11;

QString text(const char *value)
{
    return value ? QString::fromUtf8(value) : QString();
}

// Holds one block device's facts before partitions are matched to disks. diskNumber stays -1 when
// no whole-disk number was found, and volumes then drops the device.
struct Candidate
{
    UdevPlatform::BlockAttributes block;
    QString syspath;
    QStringList names; // device node first, then its links
    qint64 diskNumber = -1;
};

// Missing attributes read as empty strings, and a missing size reads as 0, which countsAsVolume
// rejects. For a partition, the parent disk's syspath goes into disksWithPartitions.
Candidate describe(udev_device *device, QSet<QString> *disksWithPartitions)
{
    Candidate c;
    c.syspath = text(udev_device_get_syspath(device));
    c.block.kernelName = text(udev_device_get_sysname(device));
    c.block.deviceType = text(udev_device_get_devtype(device));
    const dev_t number = udev_device_get_devnum(device);
    c.block.major = int(major(number));
    c.block.sizeSectors = text(udev_device_get_sysattr_value(device, "size")).toLongLong();
    c.block.hasUsbDevice =
        udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_device") != nullptr;
    // A device counts as optical by either udev property.
    c.block.isOptical = text(udev_device_get_property_value(device, "ID_CDROM")) == QLatin1String("1")
                        || text(udev_device_get_property_value(device, "ID_TYPE")) == QLatin1String("cd");
    c.block.hasPartitionTable =
        !text(udev_device_get_property_value(device, "ID_PART_TABLE_TYPE")).isEmpty();

    const QString node = text(udev_device_get_devnode(device));
    if (!node.isEmpty())
        c.names.append(node);
    udev_list_entry *link = nullptr;
    udev_list_entry_foreach(link, udev_device_get_devlinks_list_entry(device))
        c.names.append(text(udev_list_entry_get_name(link)));

    // A partition carries its parent disk's number, so sdb1 and sdb2 both carry sdb's.
    if (c.block.deviceType == QLatin1String("partition")) {
        // The parent is owned by the partition's device object.
        udev_device *disk = udev_device_get_parent_with_subsystem_devtype(device, "block", "disk");
        if (disk) {
            c.diskNumber = qint64(udev_device_get_devnum(disk));
            disksWithPartitions->insert(text(udev_device_get_syspath(disk)));
        }
    } else if (number != 0) {
        c.diskNumber = qint64(number);
    }
    return c;
}
} // namespace

QVector<UsbPlatform::Volume> UdevPlatform::volumes()
{
    UdevPtr context(udev_new());
    if (!context)
        return {};
    UdevEnumeratePtr enumerate(udev_enumerate_new(context.get()));
    if (!enumerate || udev_enumerate_add_match_subsystem(enumerate.get(), "block") < 0
        || udev_enumerate_scan_devices(enumerate.get()) < 0)
        return {};

    QVector<Candidate> candidates;
    QSet<QString> disksWithPartitions;
    udev_list_entry *entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate.get()))
    {
        UdevDevicePtr device(
            udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry)));
        if (device)
            candidates.append(describe(device.get(), &disksWithPartitions));
    }

    // Sorting by kernel name gives an order that doesn't depend on udev's listing. sdb comes
    // before sdb1, though as strings sdb10 sorts before sdb2.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        return a.block.kernelName < b.block.kernelName;
    });

    const MountTable mounts = MountTable::read();
    QVector<Volume> result;
    for (Candidate &c : candidates) {
        // This waits until every device is described, because udev may list a disk before its
        // partitions.
        c.block.hasPartitions = disksWithPartitions.contains(c.syspath);
        if (!countsAsVolume(c.block) || c.names.isEmpty() || c.diskNumber == -1)
            continue;
        // The device node, when there is one, comes first among the names and identifies the
        // volume.
        result.append({rootFor(mounts.firstMountPoint(c.names), c.block.kernelName),
                       c.names.first(), c.diskNumber});
    }
    return result;
}

QString UdevPlatform::parentIdentifier(qint64 diskNumber)
{
    if (diskNumber < 0)
        return QString();
    UdevPtr context(udev_new());
    if (!context)
        return QString();
    // 'b' looks the number up among block devices, not character devices.
    UdevDevicePtr disk(udev_device_new_from_devnum(context.get(), 'b', dev_t(diskNumber)));
    if (!disk)
        return QString();
    udev_device *usb = udev_device_get_parent_with_subsystem_devtype(disk.get(), "usb", "usb_device");
    if (!usb)
        return QString();
    return usbIdentifier(text(udev_device_get_sysattr_value(usb, "idVendor")),
                         text(udev_device_get_sysattr_value(usb, "idProduct")),
                         text(udev_device_get_sysattr_value(usb, "serial")));
}

// A USB stick sdb with a partition table and partition sdb1 yields sdb1 only. A stick formatted
// without a table yields sdb itself.
bool UdevPlatform::countsAsVolume(const BlockAttributes &block)
{
    if (!block.hasUsbDevice || block.isOptical)
        return false;
    if (block.major == RamMajor || block.major == LoopMajor || block.major == OpticalMajor)
        return false;
    // Names are checked as well as the fixed majors above, for such devices under other majors.
    for (const char *prefix : {"loop", "ram", "zram", "sr"}) {
        if (block.kernelName.startsWith(QLatin1String(prefix)))
            return false;
    }
    // A card reader slot without a card reports size 0.
    if (block.sizeSectors <= 0)
        return false;
    if (block.deviceType == QLatin1String("partition"))
        return true;
    if (block.deviceType == QLatin1String("disk"))
        return !block.hasPartitionTable && !block.hasPartitions;
    return false;
}

QString UdevPlatform::usbIdentifier(const QString &vendor, const QString &product,
                                    const QString &serial)
{
    // An identifier is made only when vendor, product and serial are all known.
    if (vendor.isEmpty() || product.isEmpty() || serial.isEmpty())
        return QString();
    // Vendor "abcd", product "12ef" and serial "X1" give "USB\VID_ABCD&PID_12EF\X1"; the serial
    // keeps its case.
    return QStringLiteral("USB\\VID_%1&PID_%2\\%3").arg(vendor.toUpper(), product.toUpper(), serial);
}

QString UdevPlatform::rootFor(const QString &mountPoint, const QString &kernelName)
{
    // An unmounted sdb1 gives "/dev/sdb1/"; a mount point "/media/u/CARD" gives "/media/u/CARD/".
    if (mountPoint.isEmpty())
        return QStringLiteral("/dev/%1/").arg(kernelName);
    if (mountPoint.endsWith(QLatin1Char('/')))
        return mountPoint;
    return mountPoint + QLatin1Char('/');
}

DeviceWatcher *UdevPlatform::createWatcher(QObject *parent)
{
    // Linux has no device-change messages of its own; the monitor makes them.
    return new DeviceMonitor(parent);
}

QVector<UsbPlatform::Mount> UdevPlatform::mounts()
{
    QVector<Mount> result;
    const MountTable table = MountTable::read();
    for (const MountTable::Entry &entry : table.entries())
        result.append({entry.source, entry.mountPoint});
    return result;
}

qint64 UdevPlatform::fileSystemNumber(const QString &path)
{
    struct stat info;
    // st_dev is the number of the file system holding path, not of the path itself.
    if (stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return qint64(info.st_dev);
}

UsbPlatform::FileIdentity UdevPlatform::fileIdentity(const QString &path)
{
    struct stat info;
    if (stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    FileIdentity identity;
    identity.device = qint64(info.st_dev);
    identity.inode = qint64(info.st_ino);
    return identity;
}

qint64 UdevPlatform::blockDeviceNumber(const QString &path)
{
    struct stat info;
    // Only a block device node with a non-zero device number counts; regular files and character
    // devices give -1.
    if (stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISBLK(info.st_mode)
        || info.st_rdev == 0)
        return -1;
    return qint64(info.st_rdev);
}

// On Linux the system platform is always the udev one.
std::unique_ptr<UsbPlatform> UsbPlatform::createSystemPlatform()
{
    return std::make_unique<UdevPlatform>();
}
