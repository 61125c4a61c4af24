#include "volumecheck.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace VolumeCheck {

namespace {
bool deviceOf(const QString &path, dev_t *device, dev_t *special = nullptr)
{
    struct stat info;
    if (stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    *device = info.st_dev;
    if (special)
        *special = S_ISBLK(info.st_mode) ? info.st_rdev : dev_t(0);
    return true;
}
} // namespace

bool sameVolume(const QString &folder, const QString &devicePath, const MountTable &mounts)
{
    if (folder.isEmpty() || devicePath.isEmpty())
        return false;
    dev_t folderDevice;
    if (!deviceOf(folder, &folderDevice))
        return false;

    // A block device's number is the one its file system's files carry.
    dev_t ignored;
    dev_t blockDevice = 0;
    if (deviceOf(devicePath, &ignored, &blockDevice) && blockDevice != 0 && blockDevice == folderDevice)
        return true;

    QStringList names{devicePath};
    const QString canonical = QFileInfo(devicePath).canonicalFilePath();
    if (!canonical.isEmpty() && canonical != devicePath)
        names.append(canonical);
    for (const MountTable::Entry &entry : mounts.entries()) {
        if (!names.contains(entry.source))
            continue;
        dev_t mountDevice;
        if (deviceOf(entry.mountPoint, &mountDevice) && mountDevice == folderDevice)
            return true;
    }
    return false;
}

bool insideFolder(const QString &folder, const QString &root)
{
    if (folder.isEmpty() || root.isEmpty())
        return false;
    const QString folderPath = QFileInfo(folder).canonicalFilePath();
    const QString rootPath = QFileInfo(root).canonicalFilePath();
    if (folderPath.isEmpty() || rootPath.isEmpty())
        return false;
    return folderPath == rootPath || folderPath.startsWith(rootPath + QLatin1Char('/'));
}

} // namespace VolumeCheck
