/*
 * Reads back what tests left on disk: a file's raw bytes, a sorted list of relative file paths,
 * and a SHA-256 hex digest per file computed through TestImage::fileSha256.
 */
#include "testfiles.h"

#include "testimage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

QByteArray TestFiles::bytes(const QString &path)
{
    QFile f(path);
    // The marker replaces an empty array, so an unreadable file never compares equal to an
    // expected empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QStringList TestFiles::relativeBelow(const QString &root)
{
    QStringList found;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(root).relativeFilePath(it.next());
    found.sort();
    return found;
}

QMap<QString, QByteArray> TestFiles::hashesBelow(const QString &folder)
{
    QMap<QString, QByteArray> result;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys drop the folder and one separator, so folder must be given without a trailing
        // slash; for "/t", the path "/t/a/b" becomes "a/b".
        result.insert(path.mid(folder.size() + 1), TestImage::fileSha256(path));
    }
    return result;
}
