/*
 * Tests DeviceMonitor, which turns Linux device and mount events into DeviceChangeMessage values
 * and emits them through deviceChange. messageForAction maps a udev action word to the message
 * fields. The constructor opens a mounts file, the default one or a given path, and a udev socket
 * when it can. The tests cover the mapping table, the case of a mounts file that cannot be opened,
 * and a real mount and unmount made in a private namespace reaching the signal.
 */
#include "devicemonitor.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sched.h>
#include <sys/mount.h>

class DeviceMonitorTest : public QObject
{
    Q_OBJECT
private slots:
    void messageForAction_data();
    void messageForAction();
    void startsOnThisMachine();
    void mountChangeArrives();
};

void DeviceMonitorTest::messageForAction_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<quintptr>("wParam");

    // "add" and "change" give the same wParam and "remove" gives another. Any other word, the
    // empty one included, sends nothing.
    QTest::newRow("add") << "add" << true << quintptr(0x8000);
    QTest::newRow("change") << "change" << true << quintptr(0x8000);
    QTest::newRow("remove") << "remove" << true << quintptr(0x8004);
    QTest::newRow("bind") << "bind" << false << quintptr(0);
    QTest::newRow("move") << "move" << false << quintptr(0);
    QTest::newRow("empty") << "" << false << quintptr(0);
}

void DeviceMonitorTest::messageForAction()
{
    QFETCH(QString, action);
    QFETCH(bool, sent);
    QFETCH(quintptr, wParam);

    DeviceChangeMessage message;
    // A marker value shows whether an action that sends nothing left the message untouched.
    message.wParam = 0x1234;
    QCOMPARE(DeviceMonitor::messageForAction(action, &message), sent);
    if (sent) {
        QCOMPARE(message.message, 0x219u);
        QCOMPARE(message.wParam, wParam);
        QCOMPARE(message.deviceType, 2);
    } else {
        QCOMPARE(message.wParam, quintptr(0x1234));
    }
}

void DeviceMonitorTest::startsOnThisMachine()
{
    DeviceMonitor monitor;
    QVERIFY(monitor.watchesMounts());
    // The udev socket may be refused in a container; the monitor then only watches mounts.
    qInfo() << "udev events watched:" << monitor.watchesDevices();

    // The given path replaces the default mounts file; a path that cannot be opened leaves mounts
    // unwatched.
    DeviceMonitor missing(nullptr, QStringLiteral("/nonexistent/mounts"));
    QVERIFY(!missing.watchesMounts());
}

// Mounts a file system in a mount namespace of this process alone, so that
// nothing outside the test sees it, and waits for the watch to speak.
void DeviceMonitorTest::mountChangeArrives()
{
    if (::unshare(CLONE_NEWNS) != 0)
        QSKIP("no private mount namespace here (needs CAP_SYS_ADMIN)");
    // Making every mount private stops the tmpfs below from propagating back into the parent
    // namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        QSKIP("mounts can't be made private here");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    DeviceMonitor monitor;
    QVERIFY(monitor.watchesMounts());
    // The spy is connected before the mount, so the event cannot arrive unseen.
    QSignalSpy spy(&monitor, &DeviceMonitor::deviceChange);

    const QByteArray target = QFile::encodeName(dir.path());
    // A tmpfs of 64 KiB named vyrtest, mounted over the temporary folder.
    QVERIFY(::mount("vyrtest", target.constData(), "tmpfs", 0, "size=64k") == 0);
    QVERIFY(spy.wait(60000));
    const DeviceChangeMessage arrived = spy.takeFirst().at(0).value<DeviceChangeMessage>();
    QCOMPARE(arrived.message, 0x219u);
    QCOMPARE(arrived.wParam, quintptr(0x8000));
    QCOMPARE(arrived.deviceType, 2);

    spy.clear();
    QVERIFY(::umount(target.constData()) == 0);
    // For the unmount only the arrival of some message is checked, not its fields; QTRY keeps the
    // event loop running while it polls.
    QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 1, 60000);
}

QTEST_GUILESS_MAIN(DeviceMonitorTest)
#include "devicemonitortest.moc"
