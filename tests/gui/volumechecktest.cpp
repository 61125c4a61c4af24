#include "volumecheck.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class VolumeCheckTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sameVolume_data();
    void sameVolume();

private:
    QTemporaryDir work;
};

void VolumeCheckTest::initTestCase()
{
    QVERIFY(work.isValid());
    QVERIFY(QDir(work.path()).mkpath("mnt/export/deeper"));
    QFile device(work.filePath("sdz1"));
    QVERIFY(device.open(QIODevice::WriteOnly));
    device.close();
    QVERIFY(QFile::link(work.filePath("sdz1"), work.filePath("by-label")));
}

void VolumeCheckTest::sameVolume_data()
{
    // The drive's device is a plain file standing in for its node; the mount
    // table says where it is mounted.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QByteArray>("mounts");
    QTest::addColumn<bool>("same");
    const QString mnt = work.filePath("mnt");
    const QString dev = work.filePath("sdz1");
    const QByteArray onTmp = (dev + " " + mnt + " vfat rw 0 0\n").toUtf8();
    QTest::newRow("folder on the drive's file system")
        << work.filePath("mnt/export/deeper") << dev << onTmp << true;
    QTest::newRow("drive mounted elsewhere")
        << work.filePath("mnt/export") << dev << (dev + " /proc vfat rw 0 0\n").toUtf8() << false;
    QTest::newRow("drive not mounted") << work.filePath("mnt/export") << dev
                                       << QByteArray("/dev/other " + mnt.toUtf8() + " ext4 rw 0 0\n") << false;
    QTest::newRow("mounted under its other name")
        << work.filePath("mnt/export") << work.filePath("by-label") << onTmp << true;
    QTest::newRow("no source device") << work.filePath("mnt/export") << "" << onTmp << false;
    QTest::newRow("folder that does not exist") << work.filePath("mnt/none") << dev << onTmp << false;
}

void VolumeCheckTest::sameVolume()
{
    QFETCH(QString, folder);
    QFETCH(QString, device);
    QFETCH(QByteArray, mounts);
    QFETCH(bool, same);
    QCOMPARE(VolumeCheck::sameVolume(folder, device, MountTable::parse(mounts)), same);
}

QTEST_GUILESS_MAIN(VolumeCheckTest)
#include "volumechecktest.moc"
