/*
 * Tests VolumeCheck::sameVolume and VolumeCheck::insideFolder against folders built in a temporary
 * directory and, when one can be mounted, on a case-insensitive file system. initTestCase builds
 * every tree the data rows name, so it must run before any row. Each row installs its own
 * FakeUsbPlatform table, which supplies the mount table or the list of case-insensitive folders,
 * while the folders' file systems stay the real ones. The case-insensitive mount rows uninstall
 * the fake so the mounted file system answers for itself, and they skip when nothing could be
 * mounted.
 */
#include "volumecheck.h"

#include "caseinsensitivemount.h"
#include "fakeusbplatform.h"
#include "launchfolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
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
    void insideFolderOnACaseInsensitiveMount_data();
    void insideFolderOnACaseInsensitiveMount();

private:
    // Root of every folder, the empty device file and the links the sameVolume and insideFolder
    // rows use; it is removed along with the test object.
    QTemporaryDir work;
    // It may stay unmounted, so mounted() is checked before anything is built on it, and error()
    // goes into the skip message.
    CaseInsensitiveMount caseless;
    // Made over the store's launch folder on the case-insensitive mount; it is reset in
    // cleanupTestCase before the fake platform is uninstalled.
    std::unique_ptr<LaunchFolder> launch;
    // A fresh QUuid text. The mount rows turn {launch} into it and {LAUNCH} into its upper-case
    // form. It stays empty when nothing was mounted.
    QString launchName;
};

void VolumeCheckTest::initTestCase()
{
    QVERIFY(work.isValid());
    QVERIFY(QDir(work.path()).mkpath("mnt/export/deeper"));
    // The device is an empty regular file, and by-label is a symbolic link to it, which gives the
    // drive a second name.
    QFile device(work.filePath("sdz1"));
    QVERIFY(device.open(QIODevice::WriteOnly));
    device.close();
    QVERIFY(QFile::link(work.filePath("sdz1"), work.filePath("by-label")));
    // A Documents folder with the working store in it, and a link to it.
    QVERIFY(QDir(work.path()).mkpath("Documents/VYR Recovery/{launch}/{run}"));
    // Shares the store's name as a prefix, so it catches a check that compares names as plain text
    // prefixes.
    QVERIFY(QDir(work.path()).mkpath("Documents/VYR Recovery Old"));
    QVERIFY(QDir(work.path()).mkpath("Documents/Photos"));
    // linked points at Documents, so paths through it must be resolved before they are compared.
    QVERIFY(QFile::link(work.filePath("Documents"), work.filePath("linked")));

    // The same on a file system that ignores case, the store made as the
    // program makes it; a link to it from outside, where links can be made.
    if (!caseless.mounted())
        return;
    launchName = QUuid::createUuid().toString();
    const QString documents = caseless.path() + "/Documents";
    // LaunchFolder is expected to create its folder, as the next check verifies.
    launch.reset(new LaunchFolder(documents + "/VYR Recovery/" + launchName));
    QVERIFY(QFileInfo(documents + "/VYR Recovery/" + launchName).isDir());
    QVERIFY(QDir(documents).mkpath("VYR Recovery/" + launchName + "/Photos"));
    // VYR Recovery2 shares the store's name as a prefix but has no separator after it.
    QVERIFY(QDir(documents).mkpath("VYR Recovery2"));
    QVERIFY(QDir(documents).mkpath("Photos"));
    // The target is spelt in small letters while the folder was made as "VYR Recovery", so
    // following this link reaches the store by a second spelling.
    QVERIFY(QFile::link(documents + "/vyr recovery", work.filePath("store link")));
}

void VolumeCheckTest::cleanupTestCase()
{
    // Dropped while the mount and the temporary directory still exist.
    launch.reset();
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
    // /proc is its own file system, so a drive mounted there cannot hold the folder.
    QTest::newRow("drive mounted elsewhere")
        << work.filePath("mnt/export") << dev << dev << "/proc" << false;
    // The table lists only another device, so the drive has no mount point at all.
    QTest::newRow("drive not mounted") << work.filePath("mnt/export") << dev << "/dev/other" << mnt << false;
    // The device is given through the by-label link while the table lists sdz1, so the link must
    // be resolved for the two to match.
    QTest::newRow("mounted under its other name")
        << work.filePath("mnt/export") << work.filePath("by-label") << dev << mnt << true;
    // An empty device name matches nothing, even though sdz1 is mounted over the folder.
    QTest::newRow("no source device") << work.filePath("mnt/export") << "" << dev << mnt << false;
    // mnt/none is never created, so there is no file system to compare.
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
    // One entry per row; installing replaces the table the previous row left.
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
    // This path reaches the store only once the linked parent is resolved.
    QTest::newRow("through a linked parent") << work.filePath("linked/VYR Recovery/{launch}") << false << true;
    // The .. step must be taken after Photos rather than dropped as text to land in the store.
    QTest::newRow("by a way back up") << docs + "/Photos/../VYR Recovery/{launch}" << false << true;
    QTest::newRow("a neighbour with the same start") << docs + "/VYR Recovery Old" << false << false;
    // The store's parent is not inside the store.
    QTest::newRow("Documents itself") << docs << false << false;
    QTest::newRow("another folder") << docs + "/Photos" << false << false;
    // vfat, exFAT: another spelling names the same folder.
    QTest::newRow("case differs, case-insensitive") << docs + "/vyr recovery/{LAUNCH}" << true << true;
    QTest::newRow("case differs, linked parent") << work.filePath("linked/vyr RECOVERY") << true << true;
    // Unless the fake marks Documents as ignoring case, the other spelling is a different name and
    // the answer is false.
    QTest::newRow("case differs, case-sensitive") << docs + "/vyr recovery/{LAUNCH}" << false << false;
    // Ignoring case does not widen the match, because photos is still a sibling of the store.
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
    // Every row is judged against the same store root, work/Documents/VYR Recovery.
    QCOMPARE(VolumeCheck::insideFolder(folder, work.filePath("Documents/VYR Recovery")), inside);
}


void VolumeCheckTest::insideFolderOnACaseInsensitiveMount_data()
{
    QTest::addColumn<QString>("folder"); // below the mount's Documents
    QTest::addColumn<bool>("inside");
    QTest::newRow("the store's root") << "VYR Recovery" << true;
    QTest::newRow("the store's root in small letters") << "vyr recovery" << true;
    QTest::newRow("the launch folder, both in capitals") << "VYR RECOVERY/{LAUNCH}" << true;
    // A trailing slash must not change the answer.
    QTest::newRow("the store's root with a slash") << "Vyr Recovery/" << true;
    QTest::newRow("the launch folder with a slash") << "vYR rECOVERY/{launch}/" << true;
    QTest::newRow("a subfolder of the launch") << "VYR recovery/{LAUNCH}/PHOTOS" << true;
    // The @ marks a path under the temporary directory; this one goes through the link to the
    // small-letter spelling.
    QTest::newRow("through a link to another spelling") << "@store link/{launch}" << true;
    QTest::newRow("a neighbour with the same start") << "VYR Recovery2" << false;
    QTest::newRow("the neighbour in small letters") << "vyr recovery2" << false;
    // An empty folder yields the Documents path itself, which holds the store but is not inside
    // it.
    QTest::newRow("Documents itself") << "" << false;
    QTest::newRow("another folder") << "photos" << false;
}

void VolumeCheckTest::insideFolderOnACaseInsensitiveMount()
{
    QFETCH(QString, folder);
    QFETCH(bool, inside);
    if (!caseless.mounted())
        QSKIP(qPrintable("no case-insensitive file system could be mounted (needs root, losetup and "
                         "exfat-fuse, exfat or vfat): " + caseless.error()));
    // The system's own file systems, not the fake's.
    FakeUsbPlatform::uninstall();
    const QString documents = caseless.path() + "/Documents";
    // The capital placeholder upper-cases the QUuid text, so only a file system that ignores case
    // can find that folder.
    folder.replace("{launch}", launchName).replace("{LAUNCH}", launchName.toUpper());
    // For the empty row this gives Documents with a trailing slash.
    const QString path = folder.startsWith('@') ? work.filePath(folder.mid(1)) : documents + "/" + folder;
    // Each spelling must exist on the mount before the answer means anything, and the path is
    // printed on failure.
    QVERIFY2(QFileInfo(path).isDir(), qPrintable(path));
    // The store root is given in its created spelling, while the folder may use any other
    // spelling.
    QCOMPARE(VolumeCheck::insideFolder(path, documents + "/VYR Recovery"), inside);
}

QTEST_GUILESS_MAIN(VolumeCheckTest)
#include "volumechecktest.moc"
