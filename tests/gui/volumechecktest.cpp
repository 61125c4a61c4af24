#include "volumecheck.h"

#include "fakeusbplatform.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class VolumeCheckTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sameVolume_data();
    void sameVolume();
    void insideFolder_data();
    void insideFolder();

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
    // A Documents folder with the working store in it, and a link to it.
    QVERIFY(QDir(work.path()).mkpath("Documents/VYR Recovery/{launch}/{run}"));
    QVERIFY(QDir(work.path()).mkpath("Documents/VYR Recovery Old"));
    QVERIFY(QDir(work.path()).mkpath("Documents/Photos"));
    QVERIFY(QFile::link(work.filePath("Documents"), work.filePath("linked")));
}

void VolumeCheckTest::cleanupTestCase()
{
    FakeUsbPlatform::uninstall();
}

void VolumeCheckTest::sameVolume_data()
{
    // The drive's device is a plain file standing in for its node; the mount
    // table says where it is mounted.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("mountSource");
    QTest::addColumn<QString>("mountPoint");
    QTest::addColumn<bool>("same");
    const QString mnt = work.filePath("mnt");
    const QString dev = work.filePath("sdz1");
    QTest::newRow("folder on the drive's file system")
        << work.filePath("mnt/export/deeper") << dev << dev << mnt << true;
    QTest::newRow("drive mounted elsewhere")
        << work.filePath("mnt/export") << dev << dev << "/proc" << false;
    QTest::newRow("drive not mounted") << work.filePath("mnt/export") << dev << "/dev/other" << mnt << false;
    QTest::newRow("mounted under its other name")
        << work.filePath("mnt/export") << work.filePath("by-label") << dev << mnt << true;
    QTest::newRow("no source device") << work.filePath("mnt/export") << "" << dev << mnt << false;
    QTest::newRow("folder that does not exist") << work.filePath("mnt/none") << dev << dev << mnt << false;
}

void VolumeCheckTest::sameVolume()
{
    QFETCH(QString, folder);
    QFETCH(QString, device);
    QFETCH(QString, mountSource);
    QFETCH(QString, mountPoint);
    QFETCH(bool, same);
    // The mount table is the test's; the folders' file systems are the system's.
    auto table = std::make_shared<FakeUsbPlatform::Table>();
    table->mounts = QVector<UsbPlatform::Mount>{{mountSource, mountPoint}};
    FakeUsbPlatform::install(table);
    QCOMPARE(VolumeCheck::sameVolume(folder, device), same);
}

void VolumeCheckTest::insideFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("caseInsensitive"); // Documents on a file system that ignores case
    QTest::addColumn<bool>("inside");
    const QString docs = work.filePath("Documents");
    QTest::newRow("the store's root") << docs + "/VYR Recovery" << false << true;
    QTest::newRow("a run folder") << docs + "/VYR Recovery/{launch}/{run}" << false << true;
    QTest::newRow("through a linked parent") << work.filePath("linked/VYR Recovery/{launch}") << false << true;
    QTest::newRow("by a way back up") << docs + "/Photos/../VYR Recovery/{launch}" << false << true;
    QTest::newRow("a neighbour with the same start") << docs + "/VYR Recovery Old" << false << false;
    QTest::newRow("Documents itself") << docs << false << false;
    QTest::newRow("another folder") << docs + "/Photos" << false << false;
    // vfat, exFAT: another spelling names the same folder.
    QTest::newRow("case differs, case-insensitive") << docs + "/vyr recovery/{LAUNCH}" << true << true;
    QTest::newRow("case differs, linked parent") << work.filePath("linked/vyr RECOVERY") << true << true;
    QTest::newRow("case differs, case-sensitive") << docs + "/vyr recovery/{LAUNCH}" << false << false;
    QTest::newRow("other folder, case-insensitive") << docs + "/photos" << true << false;
}

void VolumeCheckTest::insideFolder()
{
    QFETCH(QString, folder);
    QFETCH(bool, caseInsensitive);
    QFETCH(bool, inside);
    auto table = std::make_shared<FakeUsbPlatform::Table>();
    if (caseInsensitive)
        table->caseInsensitiveFolders << work.filePath("Documents") << work.filePath("linked");
    FakeUsbPlatform::install(table);
    QCOMPARE(VolumeCheck::insideFolder(folder, work.filePath("Documents/VYR Recovery")), inside);
}

QTEST_GUILESS_MAIN(VolumeCheckTest)
#include "volumechecktest.moc"
