/*
 * Tests LaunchFolder, which makes a working folder for one launch with owner-only mode and holds a
 * lock file beside it while the object lives. It also marks the folder above as the store.
 * removeStale deletes launch folders whose lock names an ended process, and only when everything
 * inside them matches the launch layout of braced-uuid names. removeUnusedMarker deletes the store
 * marker once nothing else is left in the store's root. The tests write locks by hand and use the
 * id of a child that has just ended to stand in for a killed launch.
 */
#include "launchfolder.h"

#include "testimage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <sys/stat.h>
#include <utime.h>

namespace {
// QUuid::toString gives the braced form, the only folder name removeStale treats as a launch; the
// "{not-a-uuid}" folder below stays.
QString newLaunchName()
{
    return QUuid::createUuid().toString();
}

// A lock file as a program with that process id would have left it.
bool writeLock(const QString &folderPath, qint64 pid)
{
    // The lock holds a process id, the program name and this machine's host name, one per line, so
    // it reads as a lock left on this machine.
    return TestImage::writeFile(LaunchFolder::lockPathFor(folderPath),
                                QByteArray::number(pid) + "\nvyrrecovery\n" + QSysInfo::machineHostName().toUtf8()
                                    + "\n");
}

// The id of a process that has ended.
qint64 endedProcess()
{
    QProcess process;
    // Runs "true" and waits for it to end, so the returned id names no running process. It returns
    // -1 when the program cannot start, and callers check for a positive id.
    process.start(QStringLiteral("true"), QStringList());
    if (!process.waitForStarted())
        return -1;
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}
} // namespace

class LaunchFolderTest : public QObject
{
    Q_OBJECT
private slots:
    void ownerOnlyAndHeld();
    void staleFoldersGo();
    void onlyProvenLaunchFoldersGo_data();
    void onlyProvenLaunchFoldersGo();
};

void LaunchFolderTest::ownerOnlyAndHeld()
{
    QTemporaryDir root;
    // "VYR Recovery" does not exist yet, so the constructor has to make the parent folder too.
    const QString path = root.filePath(QStringLiteral("VYR Recovery/") + newLaunchName());
    {
        LaunchFolder folder(path);
        QVERIFY(folder.isMade());
        struct stat info = {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        // 0700 gives read, write and search to the owner only.
        QCOMPARE(info.st_mode & 0777, mode_t(0700));
        QVERIFY(QFileInfo::exists(LaunchFolder::lockPathFor(path)));
        // The folder above is marked as the working store.
        QVERIFY(QFileInfo(root.filePath(QStringLiteral("VYR Recovery/") + LaunchFolder::storeMarkerName())).isFile());
        // Held while it lives: another launch leaves it alone.
        LaunchFolder::removeStale(QFileInfo(path).path());
        QVERIFY(QFileInfo::exists(path));
    }
    // Destroying the object removes the lock but leaves the folder itself, which is removed by
    // hand below.
    QVERIFY(!QFileInfo::exists(LaunchFolder::lockPathFor(path)));
    // The marker stays while anything else is in the store's root, and goes
    // with the last of it.
    const QString marker = root.filePath(QStringLiteral("VYR Recovery/") + LaunchFolder::storeMarkerName());
    QVERIFY(QFileInfo(marker).isFile());
    QVERIFY(QDir(path).removeRecursively());
    // With the launch folder gone the marker is the last entry in the store's root, so it goes,
    // while the store folder itself stays.
    LaunchFolder::removeUnusedMarker(QFileInfo(path).path());
    QVERIFY(!QFileInfo::exists(marker));
    QVERIFY(QFileInfo(QFileInfo(path).path()).isDir());
}

void LaunchFolderTest::staleFoldersGo()
{
    QTemporaryDir root;
    const QString live = root.filePath(newLaunchName());
    const QString ended = root.filePath(newLaunchName());
    const QString lockOnly = root.filePath(newLaunchName());
    LaunchFolder running(live);
    QVERIFY(running.isMade());
    // A file nested two folders deep inside the live launch, which has to survive the sweep.
    const QString inUse = live + QLatin1Char('/') + newLaunchName() + QStringLiteral("/DCIM/") + newLaunchName();
    QVERIFY(TestImage::writeFile(inUse, "in use"));
    // However old the lock of a running program, it is not stale.
    const QByteArray lockName = QFile::encodeName(LaunchFolder::lockPathFor(live));
    // The lock's times are set an hour back, to show that age alone never makes a lock stale.
    struct utimbuf hourAgo = {time(nullptr) - 3600, time(nullptr) - 3600};
    QCOMPARE(::utime(lockName.constData(), &hourAgo), 0);

    const qint64 gone = endedProcess();
    QVERIFY(gone > 0);
    const QString run = QStringLiteral("/") + newLaunchName();
    // ended copies a killed launch: a run folder holding a uuid-named file under "a.jpg" and a
    // loose uuid-named file.
    QVERIFY(TestImage::writeFile(ended + run + QStringLiteral("/a.jpg/") + newLaunchName(), "left by a killed launch"));
    QVERIFY(TestImage::writeFile(ended + run + QLatin1Char('/') + newLaunchName(), "a copy being written"));
    QVERIFY(writeLock(ended, gone));
    // lockOnly has a lock but no folder at all. The expected list below shows that this lock goes
    // too.
    QVERIFY(writeLock(lockOnly, gone));
    // Not launch folders: the help folder and anything else of the user's.
    QVERIFY(TestImage::writeFile(root.filePath(QStringLiteral("html/index.html")), "help"));
    QVERIFY(TestImage::writeFile(root.filePath(QStringLiteral("{not-a-uuid}/x")), "other"));

    LaunchFolder::removeStale(root.path());
    QStringList left = QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    left.sort();
    // The store's marker, made by the running launch, stays with it.
    QStringList expected{QFileInfo(live).fileName(), QFileInfo(LaunchFolder::lockPathFor(live)).fileName(),
                         QStringLiteral("html"), QStringLiteral("{not-a-uuid}"), LaunchFolder::storeMarkerName()};
    expected.sort();
    QCOMPARE(left, expected);
    QVERIFY(QFileInfo::exists(inUse));
}

void LaunchFolderTest::onlyProvenLaunchFoldersGo_data()
{
    // Paths below a braced-uuid folder; {r} and {f} stand for new uuids.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("removed");
    // Names that are not uuids, so they are not the launch layout.
    const QStringList exported{QStringLiteral("{r}/DCIM/IMG_0001.JPG"), QStringLiteral("{r}/DCIM/IMG_0002.JPG")};
    const QStringList ours{QStringLiteral("{r}/DCIM/{f}"), QStringLiteral("{r}/{f}")};
    QTest::newRow("a stale launch of ours goes") << ours << true << true;
    QTest::newRow("an empty stale launch goes") << QStringList() << true << true;
    // The rows without a lock show that a lock naming an ended process is required before anything
    // is removed.
    QTest::newRow("photos exported into the store's root stay") << exported << false << false;
    QTest::newRow("our layout without a lock stays") << ours << false << false;
    // One foreign file anywhere in the folder keeps the whole folder, ours included.
    QTest::newRow("photos exported into a stale launch stay") << (ours + exported) << true << false;
    QTest::newRow("a file beside the run folders stays") << QStringList{QStringLiteral("{r}/{f}"), QStringLiteral("notes.txt")} << true << false;
    QTest::newRow("a plain folder beside the run folders stays") << QStringList{QStringLiteral("Photos/{f}")} << true << false;
}

void LaunchFolderTest::onlyProvenLaunchFoldersGo()
{
    QFETCH(QStringList, files);
    QFETCH(bool, locked);
    QFETCH(bool, removed);
    QTemporaryDir root;
    const QString folder = root.filePath(newLaunchName());
    const QString runName = newLaunchName();
    QVERIFY(QDir().mkpath(folder));
    QStringList written;
    for (QString file : qAsConst(files)) {
        file.replace(QStringLiteral("{r}"), runName);
        while (file.contains(QStringLiteral("{f}")))
            file.replace(file.indexOf(QStringLiteral("{f}")), 3, newLaunchName());
        written << folder + QLatin1Char('/') + file;
        QVERIFY(TestImage::writeFile(written.last(), "content"));
    }
    const qint64 gone = endedProcess();
    QVERIFY(gone > 0);
    if (locked)
        QVERIFY(writeLock(folder, gone));

    LaunchFolder::removeStale(root.path());
    // The folder and every file written into it exist exactly when the row expects no removal.
    QCOMPARE(QFileInfo::exists(folder), !removed);
    for (const QString &file : qAsConst(written))
        QCOMPARE(QFileInfo::exists(file), !removed);
    if (removed)
        QVERIFY(!QFileInfo::exists(LaunchFolder::lockPathFor(folder)));
}

QTEST_GUILESS_MAIN(LaunchFolderTest)
#include "launchfoldertest.moc"
