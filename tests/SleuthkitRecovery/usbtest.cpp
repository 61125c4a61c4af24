/*
 * Exercises the USB drive enumerator against FakeUsbPlatform. Its shared table lists volumes
 * (root, device path, disk number), maps disk numbers to device identifiers and counts scans. init
 * installs a fresh table before each test and cleanup removes it, so any USB built in a test scans
 * that table unless a platform is passed to its constructor. The tests cover which identifiers
 * make a volume a listed stick and what serial it gets, which volume wins when two share a serial,
 * and the added, removed and changed signals a rescan emits. They also cover the static queries
 * with and without a live enumerator, and how USB::instance follows object lifetimes.
 */
#include "fakeusbplatform.h"
#include "usb.h"

#include <QtTest>

namespace {
// The identifier has three backslash-separated parts, and its last part is the serial below.
const QString StickId = QStringLiteral("USB\\VID_0781&PID_5567\\4C530001230101114234");
const QString StickSerial = QStringLiteral("4C530001230101114234");

// The argument order matches the volume fields: mount root, device path, disk number.
UsbPlatform::Volume volume(const QString &root, const QString &device, qint64 disk)
{
    return {root, device, disk};
}
} // namespace

// Writes every signal of an enumerator into one list, in the order they come.
class SignalLog : public QObject
{
    Q_OBJECT
public:
    // The connections use the log as their context. Each test creates the log after its USB, so
    // signals from the scan done at construction are never logged.
    explicit SignalLog(USB *usb)
    {
        connect(usb, &USB::driveAdded, this, [this](const QString &serial, const QString &root) {
            lines << QStringLiteral("added %1 %2").arg(serial, root);
        });
        connect(usb, &USB::driveRemoved, this, [this](const QString &serial, const QString &root) {
            lines << QStringLiteral("removed %1 %2").arg(serial, root);
        });
        connect(usb, &USB::driveChanged, this, [this]() { lines << QStringLiteral("changed"); });
    }
    QStringList lines;
};

class UsbTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void identifierDecidesListing_data();
    void identifierDecidesListing();
    void stickServesAllQueries();
    void volumeWithoutDiskIsLeftOut();
    void laterVolumeOfOneDeviceWins_data();
    void laterVolumeOfOneDeviceWins();
    void unchangedRescanOnlyReportsChange();
    void swappedStickAddsThenRemoves();
    void addsComeBeforeRemoves();
    void stickBackElsewhereKeepsSerial();
    void unknownSerialHasNoDevicePath();
    void queriesWithoutEnumeratorLeaveNone_data();
    void queriesWithoutEnumeratorLeaveNone();
    void instancePointerFollowsLifetime();
    void platformGivenToConstructor();

private:
    std::shared_ptr<FakeUsbPlatform::Table> table;
};

void UsbTest::init()
{
    table = std::make_shared<FakeUsbPlatform::Table>();
    FakeUsbPlatform::install(table);
    // A USB left alive by an earlier test would still be registered here, so the test fails at
    // once.
    QVERIFY(!USB::instance());
}

void UsbTest::cleanup()
{
    FakeUsbPlatform::uninstall();
    table.reset();
}

// Going by these rows, a volume is listed only when its identifier starts with exactly upper-case
// "USB\", has at least three parts, has an '&' in the second part and has none in the last. The
// serial is the last part.
void UsbTest::identifierDecidesListing_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("serial"); // empty: not listed

    QTest::newRow("stick") << StickId << StickSerial;
    QTest::newRow("more parts, last decides")
        << QStringLiteral("USB\\VID_0781&PID_5567\\X\\SER1") << QStringLiteral("SER1");
    // The last part contains '&', so it is not taken as a serial and the stick is not listed.
    QTest::newRow("serial with &") << QStringLiteral("USB\\VID_0781&PID_5567\\6&2C4B0DD0&0")
                                   << QString();
    QTest::newRow("lower-case usb") << QStringLiteral("usb\\VID_0781&PID_5567\\ABC") << QString();
    QTest::newRow("mass-storage class") << QStringLiteral("USBSTOR\\DISK&VEN_X\\ABC") << QString();
    QTest::newRow("internal disk") << QStringLiteral("SCSI\\DISK&VEN_ATA\\4&1234&0") << QString();
    QTest::newRow("second part without &") << QStringLiteral("USB\\VID_0781PID_5567\\ABC")
                                           << QString();
    QTest::newRow("two parts") << QStringLiteral("USB\\VID_0781&PID_5567") << QString();
    QTest::newRow("one part") << QStringLiteral("USB") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void UsbTest::identifierDecidesListing()
{
    QFETCH(QString, identifier);
    QFETCH(QString, serial);
    // Disk 2049 links the volume to the identifier under test.
    table->volumes = {volume(QStringLiteral("/media/u/STICK/"), QStringLiteral("/dev/sdb1"), 2049)};
    table->identifiers.insert(2049, identifier);

    USB usb;
    const QHash<QString, QString> drives = USB::drives();
    if (serial.isEmpty()) {
        // On failure the serials that were listed are printed.
        QVERIFY2(drives.isEmpty(), qPrintable(drives.keys().join(',')));
    } else {
        QCOMPARE(drives.keys(), QStringList{serial});
    }
}

void UsbTest::stickServesAllQueries()
{
    table->volumes = {volume(QStringLiteral("/media/u/MY STICK/"), QStringLiteral("/dev/sdb1"), 2048)};
    table->identifiers.insert(2048, StickId);

    USB usb;
    QCOMPARE(USB::instance(), &usb);
    // drives() maps each serial to its mount root, kept exactly as the platform gave it, with its
    // space and trailing slash.
    QCOMPARE(USB::drives(), (QHash<QString, QString>{{StickSerial, "/media/u/MY STICK/"}}));
    QVERIFY(USB::contains(StickSerial));
    QCOMPARE(USB::devicePath(StickSerial), QStringLiteral("/dev/sdb1"));
}

void UsbTest::volumeWithoutDiskIsLeftOut()
{
    // Disk -1 means a volume with no disk. It is left out even though -1 has a stick identifier.
    table->volumes = {volume(QStringLiteral("/media/u/A/"), QStringLiteral("/dev/sdb1"), -1)};
    table->identifiers.insert(-1, StickId);
    USB usb;
    QVERIFY(USB::drives().isEmpty());
}

void UsbTest::laterVolumeOfOneDeviceWins_data()
{
    QTest::addColumn<qint64>("secondDisk");
    QTest::newRow("two partitions of one disk") << qint64(2048);
    // In this row the later volume sits on another disk that carries the same identifier.
    QTest::newRow("two disks of one reader") << qint64(2064);
}

void UsbTest::laterVolumeOfOneDeviceWins()
{
    QFETCH(qint64, secondDisk);
    // Both volumes resolve to StickSerial. The later one in the list supplies both the root and
    // the device path.
    table->volumes = {volume(QStringLiteral("/media/u/ONE/"), QStringLiteral("/dev/sdb1"), 2048),
                      volume(QStringLiteral("/dev/sdb2/"), QStringLiteral("/dev/sdb2"), secondDisk)};
    table->identifiers.insert(2048, StickId);
    table->identifiers.insert(2064, StickId);

    USB usb;
    QCOMPARE(USB::drives(), (QHash<QString, QString>{{StickSerial, "/dev/sdb2/"}}));
    QCOMPARE(USB::devicePath(StickSerial), QStringLiteral("/dev/sdb2"));
}

void UsbTest::unchangedRescanOnlyReportsChange()
{
    table->volumes = {volume(QStringLiteral("/media/u/A/"), QStringLiteral("/dev/sdb1"), 2048)};
    table->identifiers.insert(2048, StickId);
    USB usb;
    SignalLog log(&usb);

    // Each rescan emits changed even when nothing differs, and emits no added or removed.
    usb.deviceChanged();
    usb.deviceChanged();
    QCOMPARE(log.lines, (QStringList{"changed", "changed"}));
    // There is one scan at construction plus one per deviceChanged: 1 + 2 = 3.
    QCOMPARE(table->scans, 3);
    QCOMPARE(USB::drives(), (QHash<QString, QString>{{StickSerial, "/media/u/A/"}}));
}

void UsbTest::swappedStickAddsThenRemoves()
{
    table->volumes = {volume(QStringLiteral("/media/u/OLD/"), QStringLiteral("/dev/sdb1"), 2048)};
    table->identifiers.insert(2048, QStringLiteral("USB\\VID_0781&PID_5567\\OLD1"));
    USB usb;
    SignalLog log(&usb);

    table->volumes = {volume(QStringLiteral("/media/u/NEW/"), QStringLiteral("/dev/sdc1"), 2080)};
    table->identifiers.insert(2080, QStringLiteral("USB\\VID_0951&PID_1666\\NEW2"));
    // One rescan both adds NEW2 and removes OLD1. The added signal comes first and changed comes
    // last.
    usb.deviceChanged();

    QCOMPARE(log.lines, (QStringList{"added NEW2 /media/u/NEW/", "removed OLD1 /media/u/OLD/",
                                     "changed"}));
    QCOMPARE(USB::drives(), (QHash<QString, QString>{{"NEW2", "/media/u/NEW/"}}));
    // A serial that has been removed no longer has a device path.
    QCOMPARE(USB::devicePath(QStringLiteral("OLD1")), QString());
}

void UsbTest::addsComeBeforeRemoves()
{
    // Disks 0 to 3 get serials S0 to S3. Only disks 0 and 1 are mounted at first, then only disks
    // 2 and 3.
    for (int i = 0; i < 4; ++i)
        table->identifiers.insert(i, QStringLiteral("USB\\VID_1&PID_2\\S%1").arg(i));
    table->volumes = {volume("/a/", "/dev/sda1", 0), volume("/b/", "/dev/sdb1", 1)};
    USB usb;
    SignalLog log(&usb);

    table->volumes = {volume("/c/", "/dev/sdc1", 2), volume("/d/", "/dev/sdd1", 3)};
    usb.deviceChanged();

    // Two adds, two removes and one changed make 5 lines.
    QCOMPARE(log.lines.size(), 5);
    QStringList added = log.lines.mid(0, 2);
    QStringList removed = log.lines.mid(2, 2);
    // The lines are sorted because only the grouping is checked: all adds come before all removes.
    // The order inside each group is not checked.
    added.sort();
    removed.sort();
    QCOMPARE(added, (QStringList{"added S2 /c/", "added S3 /d/"}));
    QCOMPARE(removed, (QStringList{"removed S0 /a/", "removed S1 /b/"}));
    QCOMPARE(log.lines.last(), QStringLiteral("changed"));
}

void UsbTest::stickBackElsewhereKeepsSerial()
{
    table->volumes = {volume(QStringLiteral("/media/u/A/"), QStringLiteral("/dev/sdb1"), 2048)};
    table->identifiers.insert(2048, StickId);
    USB usb;
    SignalLog log(&usb);

    // The same identifier appears on a new disk and root. The serial stays, so only changed is
    // emitted, and the map takes the new root and device.
    table->volumes = {volume(QStringLiteral("/dev/sdc1/"), QStringLiteral("/dev/sdc1"), 2080)};
    table->identifiers.insert(2080, StickId);
    usb.deviceChanged();

    QCOMPARE(log.lines, QStringList{"changed"});
    QCOMPARE(USB::drives(), (QHash<QString, QString>{{StickSerial, "/dev/sdc1/"}}));
    QCOMPARE(USB::devicePath(StickSerial), QStringLiteral("/dev/sdc1"));
}

void UsbTest::unknownSerialHasNoDevicePath()
{
    table->volumes = {volume(QStringLiteral("/media/u/A/"), QStringLiteral("/dev/sdb1"), 2048)};
    table->identifiers.insert(2048, StickId);
    USB usb;
    QVERIFY(!USB::contains(QStringLiteral("NOSUCH")));
    QCOMPARE(USB::devicePath(QStringLiteral("NOSUCH")), QString());
    // An empty serial also gets an empty path.
    QCOMPARE(USB::devicePath(QString()), QString());
}

void UsbTest::queriesWithoutEnumeratorLeaveNone_data()
{
    QTest::addColumn<QString>("query");
    QTest::newRow("drives") << QStringLiteral("drives");
    QTest::newRow("contains") << QStringLiteral("contains");
    QTest::newRow("devicePath") << QStringLiteral("devicePath");
}

void UsbTest::queriesWithoutEnumeratorLeaveNone()
{
    QFETCH(QString, query);
    table->volumes = {volume(QStringLiteral("/media/u/A/"), QStringLiteral("/dev/sdb1"), 2048)};
    table->identifiers.insert(2048, StickId);

    // No USB object exists here, yet each static query still answers by scanning the table.
    if (query == QLatin1String("drives"))
        QCOMPARE(USB::drives(), (QHash<QString, QString>{{StickSerial, "/media/u/A/"}}));
    else if (query == QLatin1String("contains"))
        QVERIFY(USB::contains(StickSerial));
    else
        QCOMPARE(USB::devicePath(StickSerial), QStringLiteral("/dev/sdb1"));

    QCOMPARE(table->scans, 1); // one fresh scan answers the question
    // Asking a query does not create an enumerator.
    QVERIFY(!USB::instance());
}

void UsbTest::instancePointerFollowsLifetime()
{
    // instance() points at the most recently constructed USB.
    auto first = std::make_unique<USB>();
    QCOMPARE(USB::instance(), first.get());
    auto second = std::make_unique<USB>();
    QCOMPARE(USB::instance(), second.get());
    first.reset(); // points elsewhere: left alone
    QCOMPARE(USB::instance(), second.get());
    second.reset();
    // Destroying the USB that instance() points at clears it.
    QVERIFY(!USB::instance());

    QObject owner;
    USB *child = new USB(&owner);
    // The parent is passed through to QObject.
    QCOMPARE(child->parent(), &owner);
    delete child;
    // A USB with a parent clears instance() on delete like any other.
    QVERIFY(!USB::instance());
}

void UsbTest::platformGivenToConstructor()
{
    auto own = std::make_shared<FakeUsbPlatform::Table>();
    own->volumes = {volume(QStringLiteral("/media/u/OWN/"), QStringLiteral("/dev/sdd1"), 7)};
    own->identifiers.insert(7, StickId);

    // The platform passed in replaces the installed one for this object.
    USB usb(nullptr, std::make_unique<FakeUsbPlatform>(own));
    // With an enumerator alive, drives() answers from its last scan. The own table counts only the
    // construction scan and the deviceChanged rescan, and the installed table is never scanned.
    QCOMPARE(USB::drives(), (QHash<QString, QString>{{StickSerial, "/media/u/OWN/"}}));
    usb.deviceChanged();
    QCOMPARE(own->scans, 2);
    QCOMPARE(table->scans, 0);
}

QTEST_GUILESS_MAIN(UsbTest)
#include "usbtest.moc"
