/*
 * Keeps one process-wide working-store base behind a mutex, so the GUI thread can set it while the
 * export thread reads it. It splits display paths by plain text work on that base. A
 * default-constructed StoreBase copies the base once, when it is made, so a later setCurrent()
 * leaves it unchanged.
 */
#include "storebase.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace {
const QString runVolumeFolder = QStringLiteral("vol_0");

// Set on the GUI thread, read on the export thread too.
struct Current
{
    QMutex mutex;
    QString base;
};

Current &currentBase()
{
    // A function-local static is built on its first call, and C++ makes that first build
    // thread-safe.
    static Current value;
    return value;
}
} // namespace

QString StoreBase::current()
{
    Current &value = currentBase();
    QMutexLocker locker(&value.mutex);
    return value.base;
}

void StoreBase::setCurrent(const QString &base)
{
    Current &value = currentBase();
    QMutexLocker locker(&value.mutex);
    value.base = base;
}

StoreBase::StoreBase()
    : path(current())
{
}

StoreBase::StoreBase(const QString &base)
    : path(base)
{
}

QString StoreBase::base() const
{
    return path;
}

QString StoreBase::relativePath(const QString &displayPath) const
{
    QString relative = displayPath;
    // An empty pattern would match between every two characters.
    if (!path.isEmpty())
        relative.remove(path, Qt::CaseSensitive);
    return relative;
}

QStringList StoreBase::folderNames(const QString &displayPath) const
{
    // "", run folder, folders..., name
    const QStringList parts = relativePath(displayPath).split(QLatin1Char('/'));
    int first = 2;
    // For example, "/run/vol_0/a/b/f.jpg" splits into "", "run", "vol_0", "a", "b", "f.jpg", so
    // the list starts at index 3 and gives "a", "b".
    if (parts.size() >= 3 && parts.at(2) == runVolumeFolder)
        first = 3;
    // With no folder between the skipped parts and the name, as in "/run/f.jpg" (3 parts), the
    // list is empty.
    if (parts.size() - 1 <= first)
        return QStringList();
    return parts.mid(first, parts.size() - 1 - first);
}

QString StoreBase::fileName(const QString &displayPath) const
{
    return relativePath(displayPath).split(QLatin1Char('/'), Qt::KeepEmptyParts, Qt::CaseSensitive).last();
}

QString StoreBase::shownFolder(const QString &displayPath) const
{
    QString folder = QFileInfo(displayPath).path();
    if (!path.isEmpty())
        folder.replace(path, QStringLiteral("./"), Qt::CaseSensitive);
    // Base "/s" turns "/s/run/a" into ".//run/a"; this makes it "./run/a", and it also collapses
    // any other doubled slash.
    folder.replace(QStringLiteral("//"), QStringLiteral("/"), Qt::CaseSensitive);
    return folder;
}

QString StoreBase::pathUnder(const QString &displayPath, const QString &folder) const
{
    QString under = displayPath;
    if (!path.isEmpty())
        under.replace(path, folder, Qt::CaseSensitive);
    return under;
}
