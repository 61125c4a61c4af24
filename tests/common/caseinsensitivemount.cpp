/*
 * Mounts a 16 MiB case-insensitive file system image on work/mnt, trying exFAT through FUSE, then
 * exFAT through the kernel, then vfat, and stops at the first that mounts. Each try formats its
 * own image file, attaches it to a free loop device and mounts it. A failed try adds its cause to
 * reason and detaches what it attached. kind and loopDevice are set only on success, and the
 * destructor uses them to unmount before detaching.
 */
#include "caseinsensitivemount.h"

#include "testimage.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>

CaseInsensitiveMount::CaseInsensitiveMount()
{
    // Without the mount point nothing is tried, and reason holds only this message.
    if (!work.isValid() || !QDir(work.path()).mkdir(QStringLiteral("mnt"))) {
        reason = QStringLiteral("no temporary folder");
        return;
    }
    // FUSE first: the file system whose inode numbers identify no folder.
    const QString fuse = QStandardPaths::findExecutable(QStringLiteral("mount.exfat-fuse"),
                                                        {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (!fuse.isEmpty() && mountImage(QStringLiteral("mkfs.exfat"), {fuse}, QStringLiteral("exfat-fuse")))
        return;
    if (mountImage(QStringLiteral("mkfs.exfat"), {QStringLiteral("mount"), QStringLiteral("-t"), QStringLiteral("exfat")},
                   QStringLiteral("exfat")))
        return;
    mountImage(QStringLiteral("mkfs.vfat"), {QStringLiteral("mount"), QStringLiteral("-t"), QStringLiteral("vfat")},
               QStringLiteral("vfat"));
}

bool CaseInsensitiveMount::mountImage(const QString &mkfs, const QStringList &mount, const QString &name)
{
    // Each kind names its own image, so a later try never formats over the file of an earlier one.
    const QString image = work.filePath(name + QStringLiteral(".img"));
    QFile file(image);
    QString output;
    if (!file.open(QIODevice::WriteOnly) || !file.resize(16 * 1024 * 1024)) {
        reason += QStringLiteral("%1: cannot make the image; ").arg(name);
        return false;
    }
    file.close();
    if (!TestImage::run(mkfs, {image}, &output)) {
        reason += QStringLiteral("%1: %2; ").arg(mkfs, output.trimmed());
        return false;
    }
    // -f --show picks a free loop device and prints its path, such as /dev/loop3, which both the
    // mount and the detach need.
    if (!TestImage::run(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), image}, &output)) {
        reason += QStringLiteral("losetup: %1; ").arg(output.trimmed());
        return false;
    }
    const QString device = output.trimmed();
    QStringList command = mount;
    // The first word is the program; the rest of the command, then the device and the mount point,
    // become its arguments, as in mount -t vfat /dev/loop3 <path>.
    const QString program = command.takeFirst();
    if (!TestImage::run(program, command << device << path(), &output)) {
        reason += QStringLiteral("%1: %2; ").arg(name, output.trimmed());
        TestImage::run(QStringLiteral("losetup"), {QStringLiteral("-d"), device});
        return false;
    }
    loopDevice = device;
    kind = name;
    return true;
}

CaseInsensitiveMount::~CaseInsensitiveMount()
{
    // Unmount first: the loop device cannot be detached while it is mounted.
    if (!kind.isEmpty())
        TestImage::run(QStringLiteral("umount"), {path()});
    if (!loopDevice.isEmpty())
        TestImage::run(QStringLiteral("losetup"), {QStringLiteral("-d"), loopDevice});
}
