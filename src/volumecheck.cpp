#include "volumecheck.h"

#include "launchfolder.h"
#include "usbplatform.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace VolumeCheck {

bool sameVolume(const QString &folder, const QString &devicePath)
{
    if (folder.isEmpty() || devicePath.isEmpty())
        return false;
    const std::unique_ptr<UsbPlatform> platform = UsbPlatform::create();
    const qint64 folderDevice = platform->fileSystemNumber(folder);
    if (folderDevice < 0)
        return false;

    // A block device's number is the one its file system's files carry.
    const qint64 blockDevice = platform->blockDeviceNumber(devicePath);
    if (blockDevice >= 0 && blockDevice == folderDevice)
        return true;

    QStringList names{devicePath};
    const QString canonical = QFileInfo(devicePath).canonicalFilePath();
    if (!canonical.isEmpty() && canonical != devicePath)
        names.append(canonical);
    for (const UsbPlatform::Mount &mount : platform->mounts()) {
        if (!names.contains(mount.source))
            continue;
        const qint64 mountDevice = platform->fileSystemNumber(mount.mountPoint);
        if (mountDevice >= 0 && mountDevice == folderDevice)
            return true;
    }
    return false;
}

bool insideFolder(const QString &folder, const QString &root)
{
    if (folder.isEmpty() || root.isEmpty())
        return false;
    const std::unique_ptr<UsbPlatform> platform = UsbPlatform::create();
    // By identity, not by text: on a file system that ignores case (vfat,
    // exFAT) "vyr recovery" is the store's folder too. Where identities do
    // not hold either (FUSE numbers each spelling apart), the store's
    // marker, found under any spelling, does.
    const UsbPlatform::FileIdentity rootIdentity = platform->fileIdentity(root);
    const QString marker = LaunchFolder::storeMarkerName();
    // Links and ".." resolved first, so that the parents walked are the real ones.
    QString path = QFileInfo(folder).canonicalFilePath();
    if (path.isEmpty())
        path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    while (true) {
        if (rootIdentity.isValid() && platform->fileIdentity(path) == rootIdentity)
            return true;
        if (QFileInfo(QDir(path).filePath(marker)).isFile())
            return true;
        const QString parent = QFileInfo(path).path();
        if (parent == path || parent.isEmpty())
            return false;
        path = parent;
    }
}

} // namespace VolumeCheck
