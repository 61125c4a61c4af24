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
QString newLaunchName()
{
    return QUuid::createUuid().toString();
}

// A lock file as a program with that process id would have left it.
bool writeLock(const QString &folderPath, qint64 pid)
{
    return TestImage::writeFile(LaunchFolder::lockPathFor(folderPath),
                                QByteArray::number(pid) + "\nvyrrecovery\n" + QSysInfo::machineHostName().toUtf8()
                                    + "\n");
}

// The id of a process that has ended.
qint64 endedProcess()
{
    QProcess process;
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
};

void LaunchFolderTest::ownerOnlyAndHeld()
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("VYR Recovery/") + newLaunchName());
    {
        LaunchFolder folder(path);
        QVERIFY(folder.isMade());
        struct stat info = {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_mode & 0777, mode_t(0700));
        QVERIFY(QFileInfo::exists(LaunchFolder::lockPathFor(path)));
        // Held while it lives: another launch leaves it alone.
        LaunchFolder::removeStale(QFileInfo(path).path());
        QVERIFY(QFileInfo::exists(path));
    }
    QVERIFY(!QFileInfo::exists(LaunchFolder::lockPathFor(path)));
}

void LaunchFolderTest::staleFoldersGo()
{
    QTemporaryDir root;
    const QString live = root.filePath(newLaunchName());
    const QString ended = root.filePath(newLaunchName());
    const QString unlocked = root.filePath(newLaunchName());
    const QString lockOnly = root.filePath(newLaunchName());
    LaunchFolder running(live);
    QVERIFY(running.isMade());
    QVERIFY(TestImage::writeFile(live + QStringLiteral("/{run}/DCIM/{file}"), "in use"));
    // However old the lock of a running program, it is not stale.
    const QByteArray lockName = QFile::encodeName(LaunchFolder::lockPathFor(live));
    struct utimbuf hourAgo = {time(nullptr) - 3600, time(nullptr) - 3600};
    QCOMPARE(::utime(lockName.constData(), &hourAgo), 0);

    const qint64 gone = endedProcess();
    QVERIFY(gone > 0);
    QVERIFY(TestImage::writeFile(ended + QStringLiteral("/{run}/a.jpg/{file}"), "left by a killed launch"));
    QVERIFY(writeLock(ended, gone));
    QVERIFY(TestImage::writeFile(unlocked + QStringLiteral("/{run}/{file}"), "no lock at all"));
    QVERIFY(writeLock(lockOnly, gone));
    // Not launch folders: the help folder and anything else of the user's.
    QVERIFY(TestImage::writeFile(root.filePath(QStringLiteral("html/index.html")), "help"));
    QVERIFY(TestImage::writeFile(root.filePath(QStringLiteral("{not-a-uuid}/x")), "other"));

    LaunchFolder::removeStale(root.path());
    QStringList left = QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    left.sort();
    QStringList expected{QFileInfo(live).fileName(), QFileInfo(LaunchFolder::lockPathFor(live)).fileName(),
                         QStringLiteral("html"), QStringLiteral("{not-a-uuid}")};
    expected.sort();
    QCOMPARE(left, expected);
    QVERIFY(QFileInfo::exists(live + QStringLiteral("/{run}/DCIM/{file}")));
}

QTEST_GUILESS_MAIN(LaunchFolderTest)
#include "launchfoldertest.moc"
