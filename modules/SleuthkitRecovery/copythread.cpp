#include "copythread.h"

#include "recoverymodel.h"
#include "settingsstore.h"
#include "vyrcryptofile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <memory>
#include <new>

std::atomic<CopyThread::BasePathSource> CopyThread::basePathSource {nullptr};

namespace {
// Anything at the path counts, a dangling link too: the export never writes
// through or over an existing entry.
bool entryExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// photo.jpg -> photo(1).jpg; applied to the previous attempt, so the next
// clash gives photo(1)(2).jpg.
QString renamedAfterClash(const QString &path, int counter)
{
    const QFileInfo info(path);
    return info.path() + QLatin1Char('/') + info.baseName() + QLatin1Char('(')
        + QString::number(counter) + QStringLiteral(").") + info.completeSuffix();
}

// Folder names from the drive must not lead the export out of the folder
// the user chose.
bool staysInside(const QString &path, const QString &root)
{
    const QString cleanPath = QDir::cleanPath(path);
    QString cleanRoot = QDir::cleanPath(root);
    if (cleanPath == cleanRoot)
        return true;
    if (!cleanRoot.endsWith(QLatin1Char('/')))
        cleanRoot += QLatin1Char('/');
    return cleanPath.startsWith(cleanRoot);
}

} // namespace

CopyThread::CopyThread(QObject *parent)
    : QObject(parent)
{
}

CopyThread::~CopyThread() = default;

void CopyThread::setBasePathSource(BasePathSource source)
{
    basePathSource.store(source);
}

void CopyThread::setSourcePaths(QVector<QString> paths)
{
    sourcePaths = paths;
}

void CopyThread::setSourceUuidMap(QMap<QString, QString> map)
{
    filesUuid = map;
}

void CopyThread::setDestinationFolder(QString folder)
{
    destinationFolder = folder;
}

void CopyThread::abort()
{
    QMutexLocker locker(&mutex);
    aborted = true;
}

bool CopyThread::isAborted()
{
    QMutexLocker locker(&mutex);
    return aborted;
}

QString CopyThread::destinationFor(const QString &displayPath, bool fullPath)
{
    if (!fullPath)
        return destinationFolder + QLatin1Char('/') + QFileInfo(displayPath).fileName();
    QString path = displayPath;
    const BasePathSource source = basePathSource.load();
    const QString base = source ? source() : RecoveryModel::basePath();
    // Replacing an empty text would splice the folder in between every
    // character; without a base the path stays outside and is refused.
    if (!base.isEmpty())
        path.replace(base, destinationFolder, Qt::CaseSensitive);
    return path;
}

bool CopyThread::openDestination(QFile &file, QString &path)
{
    int counter = 1;
    for (;;) {
        while (entryExists(path))
            path = renamedAfterClash(path, counter++);
        file.setFileName(path);
        // Exclusive create: a file that appeared since the test is never
        // overwritten, the name is moved on instead.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return true;
        if (!entryExists(path))
            return false;
    }
}

CopyThread::CopyEnd CopyThread::copyContent(VYRCryptoFile &stored, QFile &destination,
                                            const QString &path, qint64 &copied, qint64 total)
{
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[size_t(chunkSize)]);
    if (!buffer) {
        // Nothing was written; an empty file would pass for a finished one.
        emit error(tr("Can't read file %1!").arg(path));
        destination.remove();
        return CopyEnd::Done;
    }
    while (!stored.atEnd() && !isAborted()) {
        const qint64 got = stored.read(buffer.get(), chunkSize);
        if (got < 0) {
            emit error(tr("Can't read file %1!").arg(path));
            break;
        }
        if (got == 0)
            break; // shrank while being read: nothing more to take
        if (destination.write(buffer.get(), got) < got)
            emit error(tr("Can't write to file %1!").arg(path));
        copied += got;
        emit progress(copied, total);
        // Serves only this thread's queue, so a queued abort() lands here.
        QCoreApplication::processEvents();
    }
    buffer.reset();
    if (isAborted()) {
        // A cut-off copy must not be left looking like a complete one.
        if (!stored.atEnd())
            destination.remove();
        return CopyEnd::Aborted;
    }
    return CopyEnd::Done;
}

void CopyThread::start()
{
    qint64 total = 0;
    for (const QString &displayPath : qAsConst(sourcePaths))
        total += QFileInfo(filesUuid.value(displayPath)).size();

    qint64 copied = 0;
    for (const QString &displayPath : qAsConst(sourcePaths)) {
        const QString storedPath = filesUuid.value(displayPath);
        if (!QFileInfo::exists(storedPath)) {
            emit error(tr("%1 doesn't exist!").arg(QFileInfo(storedPath).absoluteFilePath()));
            continue;
        }
        VYRCryptoFile stored(storedPath);
        const int code = stored.openWithStoreKey(QIODevice::ReadOnly);
        if (code != VYRCryptoFile::Opened) {
            emit error(tr("Can't open encrypt file %1 ").arg(storedPath));
            continue;
        }

        // Read afresh for every file: the option may change while an export runs.
        const bool fullPath = SettingsStore::isExtractFullPath();
        QString path = destinationFor(displayPath, fullPath);
        const QString folder = QFileInfo(path).path();
        QFile destination;
        if (!staysInside(folder, destinationFolder)) {
            emit error(tr("Can't open file %1 to write!").arg(path));
            continue;
        }
        if (fullPath && !QDir(folder).exists())
            QDir().mkpath(folder);
        if (!openDestination(destination, path)) {
            emit error(tr("Can't open file %1 to write!").arg(path));
            continue;
        }

        if (copyContent(stored, destination, path, copied, total) == CopyEnd::Aborted)
            break;
        destination.close();
        stored.close();
    }
    emit finished();
}
