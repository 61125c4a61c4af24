/*
 * Mounts a tmpfs of the given size and inode count on a temporary folder by running mount. The
 * outcome and mount's output stay in isMounted and reason; the destructor unmounts only what was
 * mounted.
 */
#include "smalltmpfs.h"

#include "testimage.h"

#include <QStringList>

SmallTmpfs::SmallTmpfs(int sizeKiB, int inodes)
{
    if (!folder.isValid()) {
        reason = QStringLiteral("no temporary folder");
        return;
    }
    // For example, (64, 16) gives "size=64k,nr_inodes=16,mode=0700".
    const QString options = QStringLiteral("size=%1k,nr_inodes=%2,mode=0700").arg(sizeKiB).arg(inodes);
    isMounted = TestImage::run(QStringLiteral("mount"),
                               {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), options,
                                QStringLiteral("vyrtest"), folder.path()},
                               &reason);
    // Keeps mount's output, trimmed, after a fixed prefix.
    if (!isMounted)
        reason = QStringLiteral("cannot mount a tmpfs here: ") + reason.trimmed();
}

SmallTmpfs::~SmallTmpfs()
{
    if (isMounted)
        TestImage::run(QStringLiteral("umount"), {QStringLiteral("-l"), folder.path()});
}
