/*
 * Tests UdevPlatform, which lists USB volumes from Linux block-device attributes. countsAsVolume
 * judges a BlockAttributes record. usbIdentifier builds the string from which
 * USB::serialFromIdentifier reads the serial back. rootFor gives a volume's root path, and
 * parentIdentifier maps a device number to an identifier. The pure functions are tested with made
 * records and strings. The rest runs against this machine's /sys and /dev and skips the checks
 * that USB storage there would upset.
 */
#include "udevplatform.h"
#include "usb.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

// Registering the type lets BlockAttributes serve as a QTest data column.
Q_DECLARE_METATYPE(UdevPlatform::BlockAttributes)

namespace {
// Whether any block device of this machine hangs below a USB device.
bool machineHasUsbBlockDevice()
{
    const QFileInfoList entries =
        QDir(QStringLiteral("/sys/class/block")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // canonicalFilePath resolves the /sys/class/block link into the device tree. For a device
        // below a USB device that path contains "/usb", which is what this substring test looks
        // for.
        if (entry.canonicalFilePath().contains(QLatin1String("/usb")))
            return true;
    }
    return false;
}

// The baseline that counts: a USB-attached partition with a non-zero size. Each row below changes
// this one attribute at a time.
UdevPlatform::BlockAttributes usbPartition()
{
    UdevPlatform::BlockAttributes b;
    b.kernelName = QStringLiteral("sdb1");
    b.deviceType = QStringLiteral("partition");
    b.major = 8;
    b.sizeSectors = 7831552;
    b.hasUsbDevice = true;
    return b;
}
} // namespace

class UdevPlatformTest : public QObject
{
    Q_OBJECT
private slots:
    void countsAsVolume_data();
    void countsAsVolume();
    void usbIdentifier_data();
    void usbIdentifier();
    void rootFor_data();
    void rootFor();
    void machineWithoutUsbListsNothing();
    void nonUsbDiskHasNoIdentifier();
};

void UdevPlatformTest::countsAsVolume_data()
{
    QTest::addColumn<UdevPlatform::BlockAttributes>("block");
    QTest::addColumn<bool>("counts");

    auto b = usbPartition();
    QTest::newRow("partition of a stick") << b << true;

    auto disk = usbPartition();
    disk.kernelName = QStringLiteral("sdb");
    disk.deviceType = QStringLiteral("disk");
    // A whole stick with no partition table and no partitions counts by itself.
    QTest::newRow("whole stick without partition table") << disk << true;

    b = disk;
    b.hasPartitionTable = true;
    // A whole disk with a partition table or with partitions does not count.
    QTest::newRow("whole stick with partition table") << b << false;
    b = disk;
    b.hasPartitions = true;
    QTest::newRow("whole stick with partitions") << b << false;

    b = usbPartition();
    b.hasUsbDevice = false;
    QTest::newRow("internal partition") << b << false;

    b = disk;
    b.kernelName = QStringLiteral("sr0");
    b.major = 11;
    // Both the name and the major number are changed here. The next row shows that the probe flag
    // alone is enough to exclude a device.
    QTest::newRow("optical drive by name and major") << b << false;
    b = disk;
    b.isOptical = true;
    QTest::newRow("optical drive by probe") << b << false;
    b = disk;
    b.kernelName = QStringLiteral("loop0");
    b.major = 7;
    QTest::newRow("loop device") << b << false;
    b = disk;
    b.kernelName = QStringLiteral("ram0");
    b.major = 1;
    QTest::newRow("ram disk") << b << false;
    b = disk;
    b.kernelName = QStringLiteral("zram0");
    b.major = 252;
    QTest::newRow("compressed ram disk") << b << false;

    b = disk;
    b.sizeSectors = 0;
    // A size of zero sectors alone stops a device from counting.
    QTest::newRow("reader slot without card") << b << false;
    b = disk;
    b.deviceType.clear();
    QTest::newRow("unknown device type") << b << false;
}

void UdevPlatformTest::countsAsVolume()
{
    QFETCH(UdevPlatform::BlockAttributes, block);
    QFETCH(bool, counts);
    QCOMPARE(UdevPlatform::countsAsVolume(block), counts);
}

void UdevPlatformTest::usbIdentifier_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("judgedSerial"); // what USB makes of it; empty: not listed

    // The form is "USB\VID_vvvv&PID_pppp\serial". Vendor and product come out upper-cased, as the
    // next row shows, while the serial keeps its case: "a1b2" stays lower-case.
    QTest::newRow("stick") << "0781" << "5567" << "4C530001230101114234"
                           << "USB\\VID_0781&PID_5567\\4C530001230101114234"
                           << "4C530001230101114234";
    QTest::newRow("lower-case hex") << "abcd" << "ef01" << "a1b2"
                                    << "USB\\VID_ABCD&PID_EF01\\a1b2" << "a1b2";
    // A missing serial or vendor gives an empty identifier, and serialFromIdentifier then returns
    // false.
    QTest::newRow("no serial") << "0781" << "5567" << "" << "" << "";
    QTest::newRow("no vendor") << "" << "5567" << "X1" << "" << "";
    // The identifier is still built, but serialFromIdentifier rejects a serial containing "&", so
    // no serial is listed.
    QTest::newRow("serial with &") << "0781" << "5567" << "A&B"
                                   << "USB\\VID_0781&PID_5567\\A&B" << "";
}

void UdevPlatformTest::usbIdentifier()
{
    QFETCH(QString, vendor);
    QFETCH(QString, product);
    QFETCH(QString, serial);
    QFETCH(QString, identifier);
    QFETCH(QString, judgedSerial);

    const QString built = UdevPlatform::usbIdentifier(vendor, product, serial);
    QCOMPARE(built, identifier);
    QString judged;
    QCOMPARE(USB::serialFromIdentifier(built, &judged), !judgedSerial.isEmpty());
    QCOMPARE(judged, judgedSerial);
}

void UdevPlatformTest::rootFor_data()
{
    QTest::addColumn<QString>("mountPoint");
    QTest::addColumn<QString>("kernelName");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("shownName"); // the second-to-last "/" section

    QTest::newRow("mounted") << "/media/u/MY STICK" << "sdb1" << "/media/u/MY STICK/" << "MY STICK";
    QTest::newRow("not mounted") << "" << "sdb1" << "/dev/sdb1/" << "sdb1";
    // A volume mounted on "/" gives the root "/", which splits into two empty sections, so its
    // shown name is empty.
    QTest::newRow("mounted on /") << "/" << "sdb2" << "/" << "";
}

void UdevPlatformTest::rootFor()
{
    QFETCH(QString, mountPoint);
    QFETCH(QString, kernelName);
    QFETCH(QString, root);
    QFETCH(QString, shownName);

    const QString built = UdevPlatform::rootFor(mountPoint, kernelName);
    QCOMPARE(built, root);
    const QStringList sections = built.split(QLatin1Char('/'));
    // Because the root ends in "/", the last section is empty and the name is the one before it:
    // "/media/u/MY STICK/" gives "MY STICK".
    QCOMPARE(sections.size() >= 2 ? sections.at(sections.size() - 2) : QString(), shownName);
}

void UdevPlatformTest::machineWithoutUsbListsNothing()
{
    UdevPlatform platform;
    const QVector<UsbPlatform::Volume> volumes = platform.volumes();
    for (const UsbPlatform::Volume &v : volumes) {
        // These rules hold for whatever volumes the machine has: a path under /dev/, a root ending
        // in "/" and a non-negative disk number.
        QVERIFY2(v.devicePath.startsWith(QLatin1String("/dev/")), qPrintable(v.devicePath));
        QVERIFY2(v.root.endsWith(QLatin1Char('/')), qPrintable(v.root));
        QVERIFY(v.diskNumber >= 0);
    }
    // USB::drives() below is read only after a USB object has been built over a UdevPlatform.
    USB usb(nullptr, std::make_unique<UdevPlatform>());
    if (machineHasUsbBlockDevice())
        QSKIP("this machine has USB storage; nothing more to check");
    QVERIFY(volumes.isEmpty());
    QVERIFY(USB::drives().isEmpty());
}

void UdevPlatformTest::nonUsbDiskHasNoIdentifier()
{
    UdevPlatform platform;
    // Neither -1 nor a made-up device number with major and minor of 4095 gives an identifier.
    QCOMPARE(platform.parentIdentifier(-1), QString());
    QCOMPARE(platform.parentIdentifier(qint64(makedev(4095, 4095))), QString());

    const QFileInfoList disks = QDir(QStringLiteral("/dev")).entryInfoList(
        {"vd?", "sd?", "nvme?n?", "loop0"}, QDir::System);
    for (const QFileInfo &disk : disks) {
        struct stat info;
        // Names that cannot be stat'ed or are not block devices are skipped.
        if (::stat(QFile::encodeName(disk.filePath()).constData(), &info) != 0
            || !S_ISBLK(info.st_mode))
            continue;
        const QString sysfs = QStringLiteral("/sys/dev/block/%1:%2")
                                  .arg(major(info.st_rdev))
                                  .arg(minor(info.st_rdev));
        // The major:minor link resolves into the device tree; USB-attached disks are skipped
        // because they may have an identifier.
        if (QFileInfo(sysfs).canonicalFilePath().contains(QLatin1String("/usb")))
            continue;
        QCOMPARE(platform.parentIdentifier(qint64(info.st_rdev)), QString());
    }
}

QTEST_GUILESS_MAIN(UdevPlatformTest)
#include "udevplatformtest.moc"
