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
} // namespace

QString LaunchFolder::lockPathFor(const QString &folderPath)
{
    return folderPath + QStringLiteral(".lock");
}

LaunchFolder::LaunchFolder(const QString &path)
    : lock(lockPathFor(path))
{
    // The lock comes first, so that no other launch ever sees the folder unheld.
    const QFileInfo folder(path);
    if (!QDir().mkpath(folder.path()) || !lock.tryLock(0))
        return;
    made = QDir(folder.path()).mkdir(folder.fileName()) && QFile::setPermissions(path, ownerOnly);
}

LaunchFolder::~LaunchFolder() = default;

void LaunchFolder::removeStale(const QString &root)
{
    const QDir base(root);
    QStringList names = base.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    // A lock file left without its folder goes too.
    const QStringList locks = base.entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden);
    for (const QString &lockName : locks) {
        const QString folderName = lockName.left(lockName.size() - 5);
        if (!names.contains(folderName))
            names << folderName;
    }
    for (const QString &name : qAsConst(names)) {
        if (!launchName().match(name).hasMatch())
            continue;
        const QString path = base.filePath(name);
        QLockFile held(lockPathFor(path));
        // Only a program that is gone counts, however old its lock.
        held.setStaleLockTime(0);
        if (!held.tryLock(0))
            continue;
        QDir(path).removeRecursively();
        held.unlock();
    }
}
