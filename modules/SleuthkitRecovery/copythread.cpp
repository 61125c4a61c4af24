#include "copythread.h"

#include "clashname.h"
#include "exportname.h"
#include "settingsstore.h"
#include "storebase.h"
#include "vyrcryptofile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStringList>
#include <QtConcurrent>

#include <memory>
#include <new>

namespace {
// Anything at the path counts, a dangling link too: the export never writes
// through or over an existing entry.
bool entryExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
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

// A failure names the file as the user knows it, by its folders on the drive
// and its name, never by its copy in the working store.
QString fileOnDrive(const QString &displayPath)
{
    const StoreBase base;
    if (base.base().isEmpty())
        return displayPath;
    QStringList parts = base.folderNames(displayPath);
    parts.append(base.fileName(displayPath));
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

} // namespace

CopyThread::CopyThread(QObject *parent)
    : QObject(parent)
{
}

CopyThread::~CopyThread() = default;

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
    const StoreBase base;
    // Without a base the path stays outside and is refused.
    if (base.base().isEmpty())
        return displayPath;
    const QString path = base.pathUnder(displayPath, destinationFolder);
    if (!path.startsWith(destinationFolder + QLatin1Char('/')))
        return path;
    // Folder names from the drive may be longer than the destination takes.
    const int limit = ExportName::maxBytes(destinationFolder);
    QStringList below = path.mid(destinationFolder.size() + 1).split(QLatin1Char('/'));
    for (int i = 0; i + 1 < below.size(); ++i)
        below[i] = ExportName::fitted(below[i], below[i].size(), limit);
    return destinationFolder + QLatin1Char('/') + below.join(QLatin1Char('/'));
}

bool CopyThread::openDestination(QFile &file, QString &path)
{
    // Clashes are renamed on the name as found; the name on disk is that
    // one shortened where the file system needs it, counters and suffix kept.
    const QFileInfo wanted(path);
    const QString folder = wanted.path();
    const int stemLength = wanted.baseName().size();
    const int limit = ExportName::maxBytes(folder);
    QString name = path;
    int counter = 1;
    for (;;) {
        for (;;) {
            path = folder + QLatin1Char('/') + ExportName::fitted(QFileInfo(name).fileName(), stemLength, limit);
            if (!entryExists(path))
                break;
            name = ClashName::next(name, counter++);
        }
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
    // Two buffers: while one chunk is written on a pool thread, the next is
    // read and decrypted here. Signals, their order and the abort test
    // between chunks are those of copying one chunk after the other.
    std::unique_ptr<char[]> current(new (std::nothrow) char[size_t(chunkSize)]);
    std::unique_ptr<char[]> ahead(new (std::nothrow) char[size_t(chunkSize)]);
    if (!current || !ahead) {
        // Nothing was written; an empty file would pass for a finished one.
        emit error(tr("Can't read file %1!").arg(path));
        destination.remove();
        return CopyEnd::Done;
    }
    // Bytes of the chunk waiting to be written; 0 at the end, -1 when the
    // read failed.
    qint64 pending = isAborted() ? 0 : readChunk(stored, current.get());
    bool writeFailed = false;
    while (pending > 0) {
        const qint64 got = pending;
        const char *data = current.get();
        qint64 written = 0;
        if (stored.atEnd()) {
            written = destination.write(data, got);
            pending = 0;
        } else {
            QFuture<qint64> writing
                = QtConcurrent::run([&destination, data, got] { return destination.write(data, got); });
            pending = readChunk(stored, ahead.get());
            written = writing.result();
        }
        if (written < got) {
            emit error(tr("Can't write to file %1!").arg(path));
            writeFailed = true;
        }
        copied += got;
        emit progress(copied, total);
        // Serves only this thread's queue, so a queued abort() lands here.
        QCoreApplication::processEvents();
        if (isAborted())
            break;
        std::swap(current, ahead);
    }
    current.reset();
    ahead.reset();
    const bool abortedHere = isAborted();
    if (pending < 0 && !abortedHere)
        emit error(tr("Can't read file %1!").arg(path));
    // A cut-off copy must not be left looking like a complete one: neither
    // one an abort ended nor one with a gap where a write failed (a full disk).
    const bool complete = pending == 0 && stored.atEnd();
    if (writeFailed || (abortedHere && !complete))
        destination.remove();
    return abortedHere ? CopyEnd::Aborted : CopyEnd::Done;
}

qint64 CopyThread::readChunk(VYRCryptoFile &stored, char *buffer)
{
    // 0 also when the copy shrank while being read: nothing more to take.
    return stored.atEnd() ? 0 : stored.read(buffer, chunkSize);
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
            emit error(tr("%1 doesn't exist!").arg(fileOnDrive(displayPath)));
            continue;
        }
        VYRCryptoFile stored(storedPath);
        const int code = stored.openWithStoreKey(QIODevice::ReadOnly);
        if (code != VYRCryptoFile::Opened) {
            emit error(tr("Can't open encrypt file %1 ").arg(fileOnDrive(displayPath)));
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
