/*
 * Renames a file only if nothing exists at the target, using renameat2 with RENAME_NOREPLACE. Any
 * failure other than EINVAL or ENOSYS, such as EEXIST, is returned as false without trying again.
 */
#include "noreplacerename.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h> // renameat2, AT_FDCWD

bool NoReplaceRename::rename(const QString &from, const QString &to)
{
    if (::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(),
                    RENAME_NOREPLACE)
        == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    return QFile::rename(from, to); // a file system without RENAME_NOREPLACE
}
