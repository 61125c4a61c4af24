#include "launchfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                           | QFileDevice::ExeOwner | QFileDevice::ReadUser
                                           | QFileDevice::WriteUser | QFileDevice::ExeUser;

const QRegularExpression &launchName()
{
    static const QRegularExpression name(QStringLiteral(
        "^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"));
    return name;
}

// What a launch leaves in its folder: run folders named by a braced uuid,
// holding the drive's folders and stored copies named by a braced uuid.
// Anything else, such as files a user exported there, marks a folder that
// is not only ours.
bool onlyStoredCopies(const QString &folder)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink())
            return false;
        if (entry.isDir()) {
            if (!onlyStoredCopies(entry.filePath()))
                return false;
        } else if (!entry.isFile() || !launchName().match(entry.fileName()).hasMatch()) {
            return false;
        }
    }
    return true;
}

bool isOwnLayout(const QString &launch)
{
    const QFileInfoList runs =
        QDir(launch).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &run : runs) {
        if (run.isSymLink() || !run.isDir() || !launchName().match(run.fileName()).hasMatch()
            || !onlyStoredCopies(run.filePath()))
            return false;
    }
    return true;
}
} // namespace

QString LaunchFolder::lockPathFor(const QString &folderPath)
{
    return folderPath + QStringLiteral(".lock");
}

QString LaunchFolder::storeMarkerName()
{
    return QStringLiteral(".vyr-recovery-store");
}

void LaunchFolder::markStore(const QString &root)
{
    QFile marker(QDir(root).filePath(storeMarkerName()));
    if (marker.exists() || !marker.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return;
    marker.write("VYR Recovery's working store: everything in this folder is deleted when the program ends.\n");
}

LaunchFolder::LaunchFolder(const QString &path)
    : lock(lockPathFor(path))
    , root(QFileInfo(path).path())
{
    // The lock comes first, so that no other launch ever sees the folder unheld.
    const QFileInfo folder(path);
    if (!QDir().mkpath(folder.path()) || !lock.tryLock(0))
        return;
    markStore(folder.path());
    made = QDir(folder.path()).mkdir(folder.fileName()) && QFile::setPermissions(path, ownerOnly);
}

void LaunchFolder::removeUnusedMarker(const QString &root)
{
    const QStringList entries = QDir(root).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    if (entries == QStringList{storeMarkerName()})
        QFile::remove(QDir(root).filePath(storeMarkerName()));
}

LaunchFolder::~LaunchFolder()
{
    // The lock goes first: another launch's lock, or a folder left, keeps the marker.
    lock.unlock();
    removeUnusedMarker(root);
}

void LaunchFolder::removeStale(const QString &root)
{
    // Only a folder with the lock a launch took beside it is one of ours; a
    // braced-uuid folder without one may be a run's files that a user
    // exported here.
    const QDir base(root);
    const QStringList locks = base.entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden);
    for (const QString &lockName : locks) {
        const QString name = lockName.left(lockName.size() - 5);
        if (!launchName().match(name).hasMatch())
            continue;
        const QString path = base.filePath(name);
        const QFileInfo folder(path);
        const bool folderLeft = folder.exists() || folder.isSymLink();
        if (folderLeft && (folder.isSymLink() || !folder.isDir() || !isOwnLayout(path)))
            continue;
        QLockFile held(lockPathFor(path));
        // Only a program that is gone counts, however old its lock.
        held.setStaleLockTime(0);
        if (!held.tryLock(0))
            continue;
        if (folderLeft)
            QDir(path).removeRecursively();
        held.unlock();
    }
}
